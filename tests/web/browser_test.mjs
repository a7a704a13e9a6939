// The web build in a real browser: Debian's chromium, headless, at a phone's size with touch,
// driven by puppeteer-core. Every tap is a touch on the page, which reaches the game through the
// browser, SDL and the game's own input as a finger's would.
//
//   node tests/web/browser_test.mjs SITE_FOLDER [--retake]
//
// A new game loads; the starter ship is tapped and pays; the second dock is bought; the page is
// reloaded and the credits and the dock are still there (IndexedDB); hiding the page saves;
// the start map looks as its reference picture (tests/web/reference/start-map.png, the web
// build's own: WebGL draws edges unlike the desktop's software renderer); --retake writes it.
// Prints one line per check and ends with "N passed, M failed".
import {rmSync, existsSync, readFileSync, writeFileSync, mkdirSync} from "node:fs";
import {tmpdir} from "node:os";
import {dirname, join} from "node:path";
import {fileURLToPath} from "node:url";
import {serve} from "../../tools/web/serve.mjs";
import {launchChromium, phone} from "../../tools/web/chromium.mjs";

const here = dirname(fileURLToPath(import.meta.url));
const [site, ...flags] = process.argv.slice(2);
const retake = flags.includes("--retake");
if (!site) {
    console.error("usage: BRONTAVO_WEB_NODE_MODULES=DIR node tests/web/browser_test.mjs SITE_FOLDER [--retake]");
    process.exit(2);
}
const reference = join(here, "reference", "start-map.png");

let passed = 0, failed = 0;
function check(what, ok, detail = "") {
    if (ok) passed++;
    else failed++;
    console.log(`${ok ? "ok  " : "FAIL"} ${what}${detail ? ": " + detail : ""}`);
    return ok;
}

const sleep = ms => new Promise(r => setTimeout(r, ms));

async function where(page, path) {
    return page.evaluate(p => Module.ccall("brontavo_web_where", "string", ["string"], [p]), path);
}

// Touches the object's button where the router says a finger reaches it; waits until it can.
async function tap(page, path, timeoutMs = 15000) {
    const until = Date.now() + timeoutMs;
    let answer;
    while (Date.now() < until) {
        answer = await where(page, path);
        if (!answer.startsWith("refused")) {
            const [x, y] = answer.split(" ").map(Number);
            await page.touchscreen.tap(x, y);
            return;
        }
        await sleep(100);
    }
    throw new Error(`cannot tap ${path}: ${answer}`);
}

// A screen that grows in takes no tap until it is open: taps the button until done() holds.
async function tapUntil(page, path, done, timeoutMs = 15000) {
    for (const end = Date.now() + timeoutMs; Date.now() < end;) {
        await tap(page, path, end - Date.now());
        for (let i = 0; i < 4; i++, await sleep(100)) if (await done()) return true;
    }
    return false;
}

async function state(page) {
    return JSON.parse(await page.evaluate(() => Module.ccall("brontavo_web_state", "string", [], [])));
}

// Polls the game's state until test(state) holds (it may be async); false after timeoutMs.
async function until(page, test, timeoutMs, everyMs = 100) {
    for (const end = Date.now() + timeoutMs; Date.now() < end; await sleep(everyMs))
        if (await test(await state(page))) return true;
    return false;
}

async function frames(page) {
    return page.evaluate(() => (window.Module && Module.brontavoFrames) || 0);
}

async function load(page, url) {
    const started = Date.now();
    await page.goto(url);
    await page.waitForFunction(() => window.Module && Module.brontavoFrames >= 1, {timeout: 60000, polling: 100});
    return {wall: Date.now() - started, page: await page.evaluate(() => Module.brontavoFirstFrameMs)};
}

// The page goes to the background as a switched tab does; the game saves and the save reaches
// IndexedDB. Resolves to the save file the game wrote.
async function hideAndReadSave(page) {
    const before = await page.evaluate(() => Module.brontavoSyncs || 0);
    await page.evaluate(() => {
        Object.defineProperty(document, "visibilityState", {configurable: true, get: () => "hidden"});
        document.dispatchEvent(new Event("visibilitychange"));
    });
    await page.waitForFunction(b => (Module.brontavoSyncs || 0) > b && !Module.brontavoSyncing, {timeout: 10000, polling: 100}, before);
    return JSON.parse(await page.evaluate(() => FS.readFile("/save/SaveFile.json", {encoding: "utf8"})));
}

async function show(page) {
    await page.evaluate(() => {
        Object.defineProperty(document, "visibilityState", {configurable: true, get: () => "visible"});
        document.dispatchEvent(new Event("visibilitychange"));
    });
}

const amount = text => Number(text);
const credits = save => amount(save.value_Credits?.value);
const docks = save => save.portController?.value ?? [];

// Compares two PNGs in the page's own canvas: the count of pixels that differ by more than
// `level` in any channel.
async function differingPixels(page, a, b, level) {
    return page.evaluate(async (a, b, level) => {
        const pixels = async data => {
            const image = new Image();
            image.src = "data:image/png;base64," + data;
            await image.decode();
            const c = document.createElement("canvas");
            c.width = image.width;
            c.height = image.height;
            const g = c.getContext("2d");
            g.drawImage(image, 0, 0);
            return g.getImageData(0, 0, c.width, c.height);
        };
        const [x, y] = [await pixels(a), await pixels(b)];
        if (x.width !== y.width || x.height !== y.height) return {size: `${x.width}x${x.height} vs ${y.width}x${y.height}`};
        let count = 0;
        for (let i = 0; i < x.data.length; i += 4)
            for (let k = 0; k < 3; k++)
                if (Math.abs(x.data[i + k] - y.data[i + k]) > level) { count++; break; }
        return {count, total: x.width * x.height};
    }, a, b, level);
}

// The bands of a screen taller than the 9 : 16 canvas: how many of their pixels are black, and
// how many differ from the canvas' edge row next to them (the row they carry on).
async function edgeBands(page, shot) {
    return page.evaluate(async data => {
        const image = new Image();
        image.src = "data:image/png;base64," + data;
        await image.decode();
        const c = document.createElement("canvas");
        [c.width, c.height] = [image.width, image.height];
        const g = c.getContext("2d");
        g.drawImage(image, 0, 0);
        const {width: w, height: h, data: px} = g.getImageData(0, 0, c.width, c.height);
        const scale = Math.min(w / 1080, h / 1920);
        const top = Math.ceil((h - 1920 * scale) / 2), bottom = Math.floor((h + 1920 * scale) / 2);
        const at = (x, y) => px.subarray(4 * (y * w + x), 4 * (y * w + x) + 3);
        let pixels = 0, black = 0, unlike = 0;
        const band = (from, to, edge) => {
            for (let y = from; y < to; y++)
                for (let x = 0; x < w; x++) {
                    const p = at(x, y), e = at(x, edge);
                    pixels++;
                    if (Math.max(...p) < 12) black++;
                    if ([0, 1, 2].some(k => Math.abs(p[k] - e[k]) > 8)) unlike++;
                }
        };
        band(0, top, top);
        band(bottom, h, bottom - 1);
        return {pixels, black, unlike, top, bottom: h - bottom};
    }, shot);
}

const server = await serve(site, 0);
const url = `http://127.0.0.1:${server.address().port}/`;
const {browser, profile} = await launchChromium();
try {
    // The player has let the site use the clipboard (the browser asks once).
    await browser.defaultBrowserContext().overridePermissions(new URL(url).origin,
        ["clipboard-read", "clipboard-write", "clipboard-sanitized-write"]);
    const page = await browser.newPage();
    page.on("pageerror", e => console.log("page error: " + e.message));
    page.on("console", m => { if (m.type() === "error") console.log("page console: " + m.text()); });
    await page.setViewport(phone);

    const first = await load(page, url);
    console.log(`first frame: ${first.page.toFixed(0)} ms after navigation (${first.wall} ms for the test)`);
    const canvasSize = await page.evaluate(() => [Module.canvas.width, Module.canvas.height, innerWidth, innerHeight]);
    check("the canvas fills the viewport at the device pixel ratio",
          canvasSize[0] === phone.width * 2 && canvasSize[1] === phone.height * 2 &&
          canvasSize[2] === phone.width && canvasSize[3] === phone.height, canvasSize.join(" "));
    check("a new game shows the starter ship to tap",
          !(await where(page, "StartMap/Content/World/Port_1/ShipPoint/ShipMap")).startsWith("refused"));

    // The start map, half a second in, against the web build's own reference picture. Animated
    // parts (the tutorial arrow, the water) move a little between runs; a few per cent of the
    // pixels may differ, anything moved, resized or recoloured differs in far more.
    await page.waitForFunction(() => Module.brontavoFrames >= 30, {timeout: 20000, polling: 100});
    const shot = await page.screenshot({encoding: "base64"});
    if (retake || !existsSync(reference)) {
        mkdirSync(dirname(reference), {recursive: true});
        writeFileSync(reference, Buffer.from(shot, "base64"));
        console.log(`wrote ${reference}`);
    }
    const diff = await differingPixels(page, shot, readFileSync(reference).toString("base64"), 24);
    if (diff.size) check("the start map matches its reference picture", false, `sizes differ: ${diff.size}`);
    else check("the start map matches its reference picture", diff.count <= diff.total * 0.03,
               `${diff.count} of ${diff.total} pixels differ`);
    if (!diff.size && diff.count > diff.total * 0.03) writeFileSync(join(tmpdir(), "brontavo-start-map.actual.png"), Buffer.from(shot, "base64"));

    // The phone is taller than the canvas: the bands above and below it carry on its edges.
    const bands = await edgeBands(page, shot);
    check("on a tall phone the bands above and below the canvas carry on its edges, none black",
          bands.top > 0 && bands.bottom > 0 && bands.black === 0 && bands.unlike <= bands.pixels * 0.005,
          `${bands.top} and ${bands.bottom} rows, ${bands.black} of ${bands.pixels} pixels black, ${bands.unlike} unlike the edge`);

    // The starter ship: tapped, it sails its loop and pays its cargo when it is back.
    const ship = "StartMap/Content/World/Port_1/ShipPoint/ShipMap";
    const price = "StartMap/Content/World/Port_2/Ui/PurchaseButton";
    await tap(page, ship);
    check("a tapped ship sails", await until(page, s => s.fleet[0].running, 3000));
    check("the ship is back and pays its cargo", await until(page, s => amount(s.values.Credits) === 10, 20000),
          `credits ${amount((await state(page)).values.Credits)}`);

    // Hidden, the page is a game in the background: it saves, and the save reaches IndexedDB.
    let save = await hideAndReadSave(page);
    check("hiding the page saves", credits(save) === 10, `the save holds ${credits(save)} credits`);
    await show(page);
    const framesShown = await frames(page);
    await sleep(500);
    check("shown again, the game runs on", (await frames(page)) > framesShown);

    // More loops pay the second dock: the ship is tapped each time it is back, until the dock's
    // price button takes a tap.
    const paid = await until(page, async s => {
        if (!(await where(page, price)).startsWith("refused")) return true;
        if (!s.fleet[0].running) await tap(page, ship);
        return false;
    }, 150000, 250);
    check("the ship's loops pay the second dock's price", paid);
    const before = amount((await state(page)).values.Credits);
    await tap(page, price);
    check("the second dock is bought, for its price", await until(page, s => s.docks[1].purchased, 3000) &&
          amount((await state(page)).values.Credits) < before);
    // The dock's screen grows in, then its close button closes it (a tap while it still grows
    // is not yet taken): tapped until the screen is gone.
    const close = "DockUnlock/Panel/BtnClose";
    for (const end = Date.now() + 15000; Date.now() < end && (await where(page, close)) !== "refused: is hidden";) {
        await sleep(400);
        if (!(await where(page, close)).startsWith("refused")) await tap(page, close);
    }
    check("the dock's screen closes", (await where(page, close)) === "refused: is hidden");
    // One more loop, so the credits kept across the reload are not the new game's zero.
    await until(page, async s => {
        if (amount(s.values.Credits) > 0) return true;
        if (!s.fleet[0].running) await tap(page, ship);
        return false;
    }, 30000, 250);
    save = await hideAndReadSave(page);
    const kept = credits(save);
    check("the save holds the bought dock and the credits since", docks(save).includes(2) && kept > 0,
          `docks ${JSON.stringify(docks(save))}, credits ${kept}`);
    await show(page);

    // A reload is a new start of the game in the same browser: the save comes from IndexedDB.
    await load(page, url);
    const after = await state(page);
    check("after a reload the second dock is still bought", after.docks[1].purchased);
    check("after a reload the credits are still there", kept > 0 && amount(after.values.Credits) >= kept,
          `credits ${amount(after.values.Credits)} (saved ${kept})`);
    const reloaded = await where(page, price);
    check("after a reload the dock's price is gone from the map", reloaded === "refused: is hidden", reloaded);

    // A second tab on the same save would write over the first one's progress: it says the game
    // is open elsewhere and does not start; once the first tab is closed it starts with its save.
    const second = await browser.newPage();
    await second.setViewport(phone);
    await second.goto(url);
    const notice = await second.waitForFunction(
        () => window.Module && Module.brontavoWaitingForSave && document.getElementById("status").textContent,
        {timeout: 60000, polling: 100}).then(h => h.jsonValue(), () => "");
    await sleep(1000);
    check("a second tab says the game is already open elsewhere and does not start",
          notice === "Brontavo is already open in another tab or window of this browser" && (await frames(second)) === 0,
          `"${notice}", ${await frames(second)} frames`);
    await page.bringToFront();
    await tap(page, "TopBar/BtnSettings");
    await tapUntil(page, "Settings/Panel/SaveTransfer/BtnExport", () => page.evaluate(() => !!Module.brontavoClipboard));
    const exported = await page.evaluate(() => navigator.clipboard.readText());
    await hideAndReadSave(page);
    await page.close();
    await second.waitForFunction(() => Module.brontavoFrames >= 1, {timeout: 60000, polling: 100});
    const taken = await state(second);
    check("once the first tab is closed the second one starts, with its save",
          taken.docks[1].purchased && amount(taken.values.Credits) >= kept, `credits ${amount(taken.values.Credits)}`);

    // A new page has read nothing from the clipboard yet: the export is put there only after the
    // tap that opens the settings, so only the import's own tap can read it, inside its gesture.
    await second.bringToFront();
    await second.evaluate(() => navigator.clipboard.writeText(""));
    await tap(second, "TopBar/BtnSettings");
    await second.evaluate(text => navigator.clipboard.writeText(text), exported);
    const message = "Settings/Panel/SaveTransfer/TxtMessage";
    const readMessage = () => second.evaluate(p => Module.ccall("brontavo_web_text", "string", ["string"], [p]), message);
    await tapUntil(second, "Settings/Panel/SaveTransfer/BtnImport", async () => (await readMessage()) !== "");
    const imported = await readMessage();
    check("the first \"Import save\" of a page reads the clipboard at its tap", exported.length > 0 &&
          imported.startsWith("The save was imported."), `${imported} (the export: ${exported.length} characters)`);
} catch (e) {
    check("the browser test ran to its end", false, e.message);
} finally {
    await browser.close();
    server.close();
    rmSync(profile, {recursive: true, force: true});
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed === 0 ? 0 : 1);
