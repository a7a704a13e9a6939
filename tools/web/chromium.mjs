// Debian's chromium, headless, for the web build's test and measurements (puppeteer-core from
// the folder BRONTAVO_WEB_NODE_MODULES names; it brings no browser of its own).
import {execFileSync} from "node:child_process";
import {createRequire} from "node:module";
import {mkdtempSync} from "node:fs";
import {tmpdir} from "node:os";
import {join} from "node:path";

export function chromiumPath() {
    if (process.env.CHROMIUM) return process.env.CHROMIUM;
    for (const name of ["chromium", "chromium-browser"]) {
        try {
            return execFileSync("sh", ["-c", `command -v ${name}`], {encoding: "utf8"}).trim();
        } catch {}
    }
    throw new Error("no chromium on PATH (apt-get install chromium, or set CHROMIUM)");
}

// Resolves to {browser, profile}: a browser on a new empty profile folder (the caller removes it).
export async function launchChromium() {
    const modules = process.env.BRONTAVO_WEB_NODE_MODULES;
    if (!modules) throw new Error("set BRONTAVO_WEB_NODE_MODULES to the node_modules folder holding puppeteer-core");
    const puppeteer = createRequire(join(modules, "x.js"))("puppeteer-core");
    // The flags keep a headless browser from reaching out (updates, sync, background fetches) on
    // a machine without a network; WebGL runs on SwiftShader without a GPU; sound plays muted.
    const args = ["--headless=new", "--disable-gpu", "--disable-quic", "--no-first-run",
                  "--disable-background-networking", "--disable-component-update", "--disable-sync",
                  "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                  "--autoplay-policy=no-user-gesture-required", "--mute-audio"];
    // Chromium will not start as root without this (it turns its sandbox off): only then.
    if (process.getuid?.() === 0) args.push("--no-sandbox");
    const profile = mkdtempSync(join(tmpdir(), "brontavo-browser-"));
    // A loaded machine (a CI runner beside other jobs) answers slowly: minutes, not the default three.
    const browser = await puppeteer.launch({executablePath: chromiumPath(), args, userDataDir: profile,
                                            headless: true, protocolTimeout: 600000});
    return {browser, profile};
}

// A phone in portrait: 390 x 844 CSS pixels at a device pixel ratio of 2, with touch.
export const phone = {width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true};
