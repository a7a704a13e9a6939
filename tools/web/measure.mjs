// Measures the web build: the download (each file and gzipped, as a static host serves it with
// compression), the first frame's time after navigation from a local server (each of RUNS loads
// on a new profile), and the frames a second on the start map.
//   BRONTAVO_WEB_NODE_MODULES=build/web/node/node_modules node tools/web/measure.mjs build/web/site [RUNS]
// (bash tools/web_measure.sh does all of it.) A timed script, not a test: it prints, it judges nothing.
import {readFileSync, readdirSync, rmSync} from "node:fs";
import {gzipSync} from "node:zlib";
import {join} from "node:path";
import {serve} from "./serve.mjs";
import {launchChromium, phone} from "./chromium.mjs";

const [site, runsText = "5"] = process.argv.slice(2);
const runs = Number(runsText);
const kb = n => `${(n / 1024).toFixed(0)} KiB`;
let first = 0;
console.log("file               bytes         gzipped");
for (const name of readdirSync(site).sort()) {
    const body = readFileSync(join(site, name));
    const gz = gzipSync(body, {level: 9}).length;
    first += gz;
    console.log(`${name.padEnd(18)} ${kb(body.length).padStart(10)}  ${kb(gz).padStart(10)}`);
}
console.log(`everything the first frame needs: ${(first / 1024 / 1024).toFixed(2)} MiB gzipped`);

const server = await serve(site, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const times = [];
let fps = 0;
for (let i = 0; i < runs; i++) {
    const {browser, profile} = await launchChromium();
    try {
        const page = await browser.newPage();
        await page.setViewport(phone);
        await page.goto(url);
        await page.waitForFunction(() => window.Module && Module.brontavoFrames >= 1, {timeout: 120000, polling: 50});
        times.push(await page.evaluate(() => Module.brontavoFirstFrameMs));
        if (i === runs - 1) {
            await new Promise(r => setTimeout(r, 1000));
            const [f0, t0] = await page.evaluate(() => [Module.brontavoFrames, performance.now()]);
            await new Promise(r => setTimeout(r, 5000));
            const [f1, t1] = await page.evaluate(() => [Module.brontavoFrames, performance.now()]);
            fps = (f1 - f0) / ((t1 - t0) / 1000);
        }
    } finally {
        await browser.close();
        rmSync(profile, {recursive: true, force: true});
    }
}
server.close();
times.sort((a, b) => a - b);
console.log(`first frame after navigation: median ${times[times.length >> 1].toFixed(0)} ms ` +
            `(of ${runs}: ${times.map(t => t.toFixed(0)).join(", ")})`);
console.log(`start map: ${fps.toFixed(1)} frames a second over 5 s`);
