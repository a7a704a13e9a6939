#!/usr/bin/env bash
# Debian's chromium and puppeteer-core (at the version tests/web/package.json names) under
# build/web/node, for the browser test and the measurements. Sourced after tools/web/build.sh.
brontavo_web_node() {
    brontavo_install_deps "${BRONTAVO_BROWSER_PACKAGES[@]}"
    command -v npm >/dev/null || brontavo_install_deps npm
    local dir=build/web/node
    # Reinstalled only when the version asked for changes.
    if ! cmp -s tests/web/package.json "$dir/package.json" || [ ! -d "$dir/node_modules/puppeteer-core" ]; then
        mkdir -p "$dir"
        cp tests/web/package.json "$dir/package.json"
        # puppeteer-core never downloads a browser; no install scripts run either.
        (cd "$dir" && PUPPETEER_SKIP_DOWNLOAD=1 npm install --no-audit --no-fund --ignore-scripts --loglevel=error) ||
            { echo "error: npm could not install puppeteer-core into $dir" >&2; return 1; }
    fi
}
