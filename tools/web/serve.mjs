// A small static server for the web build, on the loopback address only:
//   node tools/web/serve.mjs FOLDER [PORT]
// Also imported by the browser test (serve(folder, port) resolves to the server).
import {createServer} from "node:http";
import {readFile, stat} from "node:fs/promises";
import {extname, join, normalize, sep} from "node:path";
import {pathToFileURL} from "node:url";

const types = {
    ".html": "text/html; charset=utf-8", ".js": "text/javascript; charset=utf-8", ".wasm": "application/wasm",
    ".data": "application/octet-stream", ".png": "image/png", ".json": "application/json",
};

export function serve(folder, port, host = "127.0.0.1") {
    const root = normalize(folder);
    const server = createServer(async (request, response) => {
        // Only paths inside the folder: "..", encoded or not, never leaves it.
        let path = decodeURIComponent(new URL(request.url, "http://x").pathname);
        if (path.endsWith("/")) path += "index.html";
        const file = normalize(join(root, path));
        if (file !== root && !file.startsWith(root + sep)) {
            response.writeHead(403).end();
            return;
        }
        try {
            if (!(await stat(file)).isFile()) throw new Error("not a file");
            const body = await readFile(file);
            response.writeHead(200, {"Content-Type": types[extname(file)] || "application/octet-stream",
                                     "Cache-Control": "no-cache"});
            response.end(request.method === "HEAD" ? undefined : body);
        } catch {
            response.writeHead(404, {"Content-Type": "text/plain"}).end("not found\n");
        }
    });
    return new Promise((resolve, reject) => {
        server.once("error", reject);
        server.listen(port, host, () => resolve(server));
    });
}

if (import.meta.url === pathToFileURL(process.argv[1]).href) {
    const [folder, port = "8000"] = process.argv.slice(2);
    if (!folder) {
        console.error("usage: node tools/web/serve.mjs FOLDER [PORT]");
        process.exit(2);
    }
    serve(folder, Number(port)).then(() => console.log(`Serving ${folder} on http://127.0.0.1:${port}/ (Ctrl-C stops)`),
        error => { console.error(`cannot serve on port ${port}: ${error.message}`); process.exit(1); });
}
