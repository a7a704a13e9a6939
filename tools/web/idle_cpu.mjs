// The page's processor time at idle against a bare SDL2 canvas in the same browser, as
// bench/idle_cpu.sh does for the window: a new game's start map left alone, and the bare page
// (bench/web/BareCanvas.cpp: the game's page shell, clear and present each frame), each in a
// browser of its own on a new profile, interleaved over several rounds. The time is that of the
// whole browser (its page, GPU and other processes, read from /proc), over SECONDS after the
// first frame and a moment to settle. A timed script, not a test: it prints, it judges nothing.
//   BRONTAVO_WEB_NODE_MODULES=build/web/node/node_modules node tools/web/idle_cpu.mjs GAME_SITE BARE_SITE [ROUNDS] [SECONDS]
import {readFileSync, readdirSync, rmSync} from "node:fs";
import {execFileSync} from "node:child_process";
import {serve} from "./serve.mjs";
import {launchChromium, phone} from "./chromium.mjs";

const [gameSite, bareSite, roundsText = "3", secondsText = "10"] = process.argv.slice(2);
const rounds = Number(roundsText), seconds = Number(secondsText);
const settleMs = 3000;
const ticksPerSecond = Number(execFileSync("getconf", ["CLK_TCK"], {encoding: "utf8"}).trim());

// A chromium process's part: its --type (gpu-process, renderer, utility, ...) or the browser.
// (Chromium rewrites the command line of the processes it forks: spaces then, not NULs.)
function kindOf(pid) {
    try {
        const type = readFileSync(`/proc/${pid}/cmdline`, "utf8").split(/[\0 ]/).find(a => a.startsWith("--type="));
        return type ? type.slice(7) : "browser";
    } catch {
        return "gone";
    }
}

// The processor ticks (user and system) of a process and all its descendants, by part.
function treeTicks(root) {
    const parent = new Map(), ticks = new Map();
    for (const name of readdirSync("/proc")) {
        if (!/^\d+$/.test(name)) continue;
        let stat;
        try { stat = readFileSync(`/proc/${name}/stat`, "utf8"); } catch { continue; }
        const fields = stat.slice(stat.lastIndexOf(")") + 2).split(" ");
        parent.set(Number(name), Number(fields[1]));
        ticks.set(Number(name), Number(fields[11]) + Number(fields[12]));
    }
    const sum = {all: 0};
    for (const [pid, t] of ticks) {
        for (let p = pid; p > 1; p = parent.get(p) ?? 0)
            if (p === root) {
                const kind = kindOf(pid);
                sum.all += t;
                sum[kind] = (sum[kind] ?? 0) + t;
                break;
            }
    }
    return sum;
}

async function sample(url) {
    const {browser, profile} = await launchChromium();
    try {
        const page = await browser.newPage();
        await page.setViewport(phone);
        await page.goto(url);
        await page.waitForFunction(() => window.Module && Module.brontavoFrames >= 1, {timeout: 120000, polling: 100});
        await new Promise(r => setTimeout(r, settleMs));
        const root = browser.process().pid;
        const [f0, t0, m0] = [await page.evaluate(() => Module.brontavoFrames), treeTicks(root), await page.metrics()];
        const started = Date.now();
        await new Promise(r => setTimeout(r, seconds * 1000));
        const [f1, t1, m1] = [await page.evaluate(() => Module.brontavoFrames), treeTicks(root), await page.metrics()];
        const wall = (Date.now() - started) / 1000;
        const percent = ticks => ticks / ticksPerSecond / wall * 100;
        const parts = Object.keys(t1).filter(k => k !== "all").sort()
            .map(k => `${k} ${percent(t1[k] - (t0[k] ?? 0)).toFixed(1)}`).join(", ");
        // The page's own thread: its tasks (the game's frames, SDL, the page's scripts).
        const pageThread = (m1.TaskDuration - m0.TaskDuration) / wall * 100;
        return {cpu: percent(t1.all - t0.all), fps: (f1 - f0) / wall, parts, pageThread};
    } finally {
        await browser.close();
        rmSync(profile, {recursive: true, force: true});
    }
}

const game = await serve(gameSite, 0), bare = await serve(bareSite, 0);
const urls = {game: `http://127.0.0.1:${game.address().port}/`, bare: `http://127.0.0.1:${bare.address().port}/`};
const results = {game: [], bare: []};
for (let round = 0; round < rounds; round++)
    for (const kind of ["game", "bare"]) {
        const r = await sample(urls[kind]);
        results[kind].push(r);
        console.log(`round ${round + 1} ${kind.padEnd(4)}: ${r.cpu.toFixed(1)} % of one core, ${r.fps.toFixed(1)} frames/s ` +
                    `(by process: ${r.parts}; the page's main thread busy ${r.pageThread.toFixed(1)} %)`);
    }
game.close();
bare.close();
const median = list => [...list].sort((a, b) => a - b)[list.length >> 1];
const cpu = kind => median(results[kind].map(r => r.cpu));
const fps = kind => median(results[kind].map(r => r.fps));
console.log(`idle start map: ${cpu("game").toFixed(1)} % of one core at ${fps("game").toFixed(1)} frames/s; ` +
            `bare SDL2 canvas: ${cpu("bare").toFixed(1)} % at ${fps("bare").toFixed(1)} frames/s; ` +
            `ratio ${(cpu("game") / cpu("bare")).toFixed(2)} (medians of ${rounds} rounds of ${seconds} s)`);
