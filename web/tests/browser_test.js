// Browser tests of the WebAssembly build in Debian's chromium, driven over the DevTools protocol.
//   node browser_test.js SITE_DIR OUT_DIR
// Writes screenshots to OUT_DIR and exits non-zero at the first failed check.
"use strict";
const http = require("http");
const fs = require("fs");
const os = require("os");
const path = require("path");
const puppeteer = require("puppeteer-core");

const site = path.resolve(process.argv[2]);
const out = path.resolve(process.argv[3]);
fs.mkdirSync(out, { recursive: true });
const types = { ".html": "text/html", ".js": "text/javascript", ".wasm": "application/wasm",
                ".data": "application/octet-stream" };

function serve() {
  const server = http.createServer((req, res) => {
    const name = decodeURIComponent(new URL(req.url, "http://x").pathname);
    const file = path.join(site, name === "/" ? "index.html" : name);
    if (!file.startsWith(site) || !fs.existsSync(file)) {
      res.writeHead(404);
      res.end();
      return;
    }
    res.writeHead(200, { "Content-Type": types[path.extname(file)] || "application/octet-stream" });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

let failures = 0;
function check(ok, what) {
  console.log(`${ok ? "ok  " : "FAIL"} ${what}`);
  if (!ok) failures++;
}

const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function launch(userDataDir) {
  return puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    userDataDir,
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--mute-audio",
           "--autoplay-policy=user-gesture-required"],
  });
}

// A page of the game with its console lines collected.
async function open(browser, query, viewport) {
  const page = await browser.newPage();
  await page.setViewport(viewport);
  const lines = [];
  page.on("console", (m) => lines.push(m.text()));
  page.on("pageerror", (e) => lines.push("pageerror: " + e.message));
  await page.goto(`${base}/?${query}`);
  await page.waitForFunction(() => window.Module && Module.calledRun, { timeout: 120000 });
  return { page, lines };
}

// Mean absolute difference (0..255) between two screenshots over a rectangle of fractions of the frame,
// and the share of pixels that are not black in the first; computed in the page on decoded images.
async function compare(page, a, b, rect = [0, 0, 1, 1]) {
  return page.evaluate(async (a64, b64, r) => {
    async function pixels(b64) {
      const img = new Image();
      img.src = "data:image/png;base64," + b64;
      await img.decode();
      const c = document.createElement("canvas");
      c.width = img.width;
      c.height = img.height;
      const g = c.getContext("2d");
      g.drawImage(img, 0, 0);
      const x = Math.floor(r[0] * img.width), y = Math.floor(r[1] * img.height);
      const w = Math.max(1, Math.floor(r[2] * img.width)), h = Math.max(1, Math.floor(r[3] * img.height));
      return g.getImageData(x, y, w, h).data;
    }
    const pa = await pixels(a64), pb = b64 ? await pixels(b64) : null;
    let diff = 0, lit = 0, n = pa.length / 4;
    const colours = new Set();
    for (let i = 0; i < pa.length; i += 4) {
      if (pa[i] + pa[i + 1] + pa[i + 2] > 30) lit++;
      colours.add((pa[i] >> 4) << 8 | (pa[i + 1] >> 4) << 4 | (pa[i + 2] >> 4));
      if (pb) diff += (Math.abs(pa[i] - pb[i]) + Math.abs(pa[i + 1] - pb[i + 1]) + Math.abs(pa[i + 2] - pb[i + 2])) / 3;
    }
    return { diff: diff / n, lit: lit / n, colours: colours.size };
  }, a, b, rect);
}

async function shot(page, name) {
  const png = await page.screenshot({ encoding: "base64" });
  fs.writeFileSync(path.join(out, name), Buffer.from(png, "base64"));
  return png;
}

async function waitForLine(lines, pattern, ms) {
  const end = Date.now() + ms;
  while (Date.now() < end) {
    const hit = lines.find((l) => pattern.test(l));
    if (hit) return hit;
    await sleep(100);
  }
  return null;
}

// The tank's x as the game last logged it (in steps of 50 points).
function tankX(lines) {
  for (let i = lines.length - 1; i >= 0; i--) {
    const m = /^Tank: x=(-?\d+)/.exec(lines[i]);
    if (m) return Number(m[1]);
  }
  return null;
}

async function drag(page, from, to) {
  await page.touchscreen.touchStart(from[0], from[1]);
  for (let i = 1; i <= 10; i++) {
    await page.touchscreen.touchMove(from[0] + (to[0] - from[0]) * i / 10, from[1] + (to[1] - from[1]) * i / 10);
    await sleep(30);
  }
  await sleep(1500);  // the tank drives to the finger at its own speed
  await page.touchscreen.touchEnd();
}

let base;
(async () => {
  const server = await serve();
  base = `http://127.0.0.1:${server.address().port}`;
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "ironhail-chromium-"));
  const desktop = { width: 1365, height: 768, deviceScaleFactor: 1, hasTouch: true };
  try {
    // 1. The home screen's first frames are drawn.
    let browser = await launch(profile);
    {
      const { page, lines } = await open(browser, "verbose", desktop);
      await waitForLine(lines, /^Window: /, 30000);
      await sleep(2000);
      const home = await shot(page, "desktop_home.png");
      const s = await compare(page, home, null);
      check(s.lit > 0.3 && s.colours > 50, `the first frames are not blank (lit ${s.lit.toFixed(2)}, ${s.colours} colours)`);
      const win = lines.filter((l) => /^Window: /.test(l)).pop() || "";
      check(/^Window: 1365x768 pixels, game drawn at 0,0 size 1365x768/.test(win),
            `the canvas is the page's size at density 1 and the game fills it (${win})`);
      await page.close();
    }

    // 2. A new player's first stage opens on the how-to-play card: the game waits behind it until a tap.
    {
      const { page, lines } = await open(browser, "stage=1&verbose", desktop);
      await waitForLine(lines, /^Tank: x=/, 30000);
      await sleep(1500);
      const a = await shot(page, "desktop_help_card.png");
      await sleep(700);
      const b = await shot(page, "desktop_help_card_later.png");
      const still = await compare(page, a, b);
      check(still.diff < 1, `the game waits behind the how-to-play card (change ${still.diff.toFixed(2)})`);
      const audio = () => page.evaluate(() => (Module.SDL2 && Module.SDL2.audioContext || {}).state || "none");
      const before = await audio();
      await page.touchscreen.tap(682, 384);
      await sleep(1500);
      const after = await audio();
      // Headless chromium may let the context run before any touch; a phone's browser holds it until one.
      check(before !== "none" && after === "running", `the sound runs after the first touch (${before} -> ${after})`);
      const c = await shot(page, "desktop_after_tap.png");
      await sleep(700);
      const d = await shot(page, "desktop_playing.png");
      const gone = await compare(page, b, c, [0.3, 0.25, 0.4, 0.5]);
      const moving = await compare(page, c, d);
      check(gone.diff > 10, `a tap takes the card away (centre change ${gone.diff.toFixed(1)})`);
      check(moving.diff > 1, `the game runs after the tap (change ${moving.diff.toFixed(2)})`);

      // 3. A drag steers the tank.
      const x0 = tankX(lines);
      await drag(page, [682, 650], [120, 650]);
      const left = tankX(lines);
      await drag(page, [120, 650], [1250, 650]);
      const right = tankX(lines);
      await shot(page, "desktop_dragged.png");
      check(x0 !== null && left !== null && right !== null && left < x0 - 200 && right > x0 + 200,
            `a drag moves the tank (x ${x0} -> ${left} -> ${right})`);
      // The profile reached IndexedDB before the browser closes.
      await page.waitForFunction(() => Module.ironhailPersisted() > 0, { timeout: 10000 }).catch(() => {});
      const kept = await page.evaluate(() => Module.ironhailPersisted());
      check(kept > 0, `the saves were copied to IndexedDB (${kept} copies)`);
      await page.close();
    }
    await browser.close();

    // 4. The profile survives a relaunch of the browser: no how-to-play card the second time.
    browser = await launch(profile);
    {
      const { page, lines } = await open(browser, "stage=1&verbose", desktop);
      await waitForLine(lines, /^Tank: x=/, 30000);
      await sleep(1500);
      const a = await shot(page, "desktop_relaunched.png");
      await sleep(700);
      const b = await shot(page, "desktop_relaunched_later.png");
      const moving = await compare(page, a, b);
      const verified = lines.filter((l) => /^Data verify right! Name = /.test(l)).length;
      check(verified > 0, `the relaunched game reads the saved profile (${verified} values verified)`);
      check(moving.diff > 1, `the relaunched game plays without the card (change ${moving.diff.toFixed(2)})`);
      await page.close();
    }

    // 5. A phone held sideways (844 x 390 at density 3): the whole canvas is the game, the store capped.
    {
      const phone = { width: 844, height: 390, deviceScaleFactor: 3, isMobile: true, hasTouch: true, isLandscape: true };
      const { page, lines } = await open(browser, "stage=1&verbose", phone);
      await waitForLine(lines, /^Tank: x=/, 30000);
      await sleep(2000);
      const png = await shot(page, "phone_playing.png");
      const size = await page.evaluate(() => [Module.canvas.width, Module.canvas.height,
                                              Module.canvas.clientWidth, Module.canvas.clientHeight]);
      check(size.join("x") === "1688x780x844x390", `the phone's canvas is its page at density 2 (${size.join(" ")})`);
      // The game keeps its shape: the whole of it (and so its HUD) within the canvas, its full height used,
      // bars at the sides.
      const win = lines.filter((l) => /^Window: /.test(l)).pop() || "";
      const m = /game drawn at (\d+),(\d+) size (\d+)x(\d+)/.exec(win);
      const [gx, gy, gw, gh] = m ? m.slice(1).map(Number) : [-1, -1, 0, 0];
      check(m && gx >= 0 && gy === 0 && gx + gw <= 1688 && gh === 780 && gw > 1300,
            `the whole game fits the phone's canvas (${win})`);
      // The HUD in the game's corners (health, upgrade and pause, skills, boss bar) is drawn.
      const fx = gx / 1688, fw = gw / 1688;
      for (const [name, r] of [["top left", [fx, 0, fw * 0.2, 0.15]], ["top right", [fx + fw * 0.8, 0, fw * 0.2, 0.15]],
                               ["bottom left", [fx, 0.85, fw * 0.2, 0.15]], ["bottom right", [fx + fw * 0.8, 0.85, fw * 0.2, 0.15]]]) {
        const s = await compare(page, png, null, r);
        check(s.lit > 0.9 && s.colours > 20, `the phone's ${name} HUD corner is drawn (lit ${s.lit.toFixed(2)}, ${s.colours} colours)`);
      }
      // Turned upright and back: the canvas follows.
      await page.setViewport({ ...phone, width: 390, height: 844, isLandscape: false });
      await sleep(1000);
      const upright = await page.evaluate(() => [Module.canvas.width, Module.canvas.height]);
      check(upright.join("x") === "780x1688", `the canvas follows a rotation (${upright.join("x")})`);
      await shot(page, "phone_upright.png");
      await page.close();
    }
    await browser.close();
  } catch (e) {
    console.log("FAIL " + (e && e.stack || e));
    failures++;
  }
  server.close();
  fs.rmSync(profile, { recursive: true, force: true });
  console.log(failures ? `browser tests: ${failures} failed` : "browser tests: all passed");
  process.exit(failures ? 1 : 0);
})();
