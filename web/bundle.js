// Writes the web edition from web/ and the built module:
//   OUT/dravolin.html  one self-contained page (module, script, styles and
//                      icon inline) that works from file:// with no network;
//   OUT/site/          the same as separate files for a static host, with a
//                      web app manifest, icons and a service worker.
// usage: node web/bundle.js MODULE.wasm INFLATE.wasm ICON-192.png ICON-512.png OUT
'use strict';
const crypto = require('crypto');
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const base85 = require('./base85.js');

const [wasmPath, inflaterPath, icon192, icon512, out] = process.argv.slice(2);
if (!out) {
  console.error('usage: node web/bundle.js MODULE.wasm INFLATE.wasm ICON-192.png ICON-512.png OUT');
  process.exit(2);
}
const web = __dirname;
const read = (name) => fs.readFileSync(path.join(web, name), 'utf8');
const template = read('index.html');
const style = read('style.css');
// The page's script: its parts joined into one function, which bundle.js
// writes as app.js beside core.js.
const parts = ['page.js', 'link.js', 'chart_parts.js', 'chart.js', 'torque_chart.js', 'comparison.js', 'start.js'];
const app = '(function () {\n\'use strict\';\n' + parts.map(read).join('\n') + '})();\n';
const script = read('core.js') + '\n' + app;
// The single page carries its script without the lines that are only
// comments; the site's files keep them.
// The single page's script without its comment lines and indentation (no
// template literal in the page's code spans lines), and its markup and
// style without indentation: what a browser reads is the same.
// A comment after code goes too, where no quote follows its slashes.
const lean = (code) => code.split('\n').filter((line) => !/^\s*\/\//.test(line))
  .map((line) => line.replace(/ \/\/ [^'"`]*$/, '').trim()).filter((line) => line).join('\n');
const unindented = (text) => text.split('\n').map((line) => line.trim()).filter((line) => line).join('\n');
const singleScript = lean(read('inflate.js') + '\n' + script);
const wasm = fs.readFileSync(wasmPath);
// The single page carries the module packed, and the small module that
// unpacks it (web/inflate.js); the site carries it as it is, since a
// server compresses it on the way.
// Zopfli writes the same zlib format as zlib does, about 5 % smaller.
const packed = require('child_process').execFileSync('zopfli', ['--zlib', '-c', wasmPath], { maxBuffer: 1 << 24 });
const inflater = fs.readFileSync(inflaterPath);
const svgIcon = fs.readFileSync(path.join(web, '..', 'ui', 'icons', 'dravolin.svg'));
const sha256 = (text) => "'sha256-" + crypto.createHash('sha256').update(text).digest('base64') + "'";

// A text is put in the page through a function, so that '$' in it is kept.
const fill = (page, values) => Object.entries(values).reduce((p, [key, value]) => p.replace('@' + key + '@', () => value), page);

// Nothing from the network: the inline script and styles by their hashes,
// and the module compiled from bytes.
// The style on as few lines as it reads the same: a line break after ';',
// '{', '}' or ',' says nothing, nor a blank after ',', ';' or '{', nor a
// rule's last ';' (no text in the style holds any of them).
const singleStyle = unindented(style.replace(/\/\*[\s\S]*?\*\//g, '')).replace(/ \{/g, '{').replace(/: /g, ':')
  .replace(/([;{},])\n/g, '$1').replace(/([,;{]) /g, '$1').replace(/;? ?\}/g, '}');
const single = fill(unindented(template), {
  CSP: ["default-src 'none'", `script-src ${sha256(singleScript)} 'wasm-unsafe-eval'`, `style-src ${sha256(singleStyle)}`,
    'img-src data:', "base-uri 'none'", "form-action 'none'"].join('; '),
  HEAD: `<link rel="icon" href="data:image/svg+xml;base64,${svgIcon.toString('base64')}">\n<style>${singleStyle}</style>`,
  BODY_END: `<script type="application/wasm+base64" id="DravolinInflater">${inflater.toString('base64')}</script>\n` +
    `<script type="application/wasm+zlib+base85" id="DravolinModule" data-size="${wasm.length}">` +
    `${base85(packed)}</script>\n<script>${singleScript}</script>`,
});
fs.mkdirSync(out, { recursive: true });
fs.writeFileSync(path.join(out, 'dravolin.html'), single);

const site = path.join(out, 'site');
fs.rmSync(site, { recursive: true, force: true });
fs.mkdirSync(site, { recursive: true });
const page = fill(template, {
  CSP: ["default-src 'none'", "script-src 'self' 'wasm-unsafe-eval'", "style-src 'self'", "img-src 'self'",
    "manifest-src 'self'", "connect-src 'self'", "worker-src 'self'", "base-uri 'none'", "form-action 'none'"].join('; '),
  HEAD: ['<link rel="icon" href="icon.svg">', '<link rel="apple-touch-icon" href="icon-192.png">',
    '<link rel="manifest" href="manifest.webmanifest">', '<link rel="stylesheet" href="style.css">',
    '<script src="core.js" defer></script>', '<script src="app.js" defer></script>'].join('\n'),
  BODY_END: '',
});
const files = {
  'index.html': page,
  'style.css': style,
  'core.js': read('core.js'),
  'app.js': app,
  'dravolin.wasm': wasm,
  'icon.svg': svgIcon,
  'icon-192.png': fs.readFileSync(icon192),
  'icon-512.png': fs.readFileSync(icon512),
  'manifest.webmanifest': JSON.stringify({
    name: 'Dravolin — скорость шагового мотора',
    short_name: 'Dravolin',
    lang: 'ru',
    start_url: './',
    scope: './',
    display: 'standalone',
    background_color: '#e4e4e4',
    theme_color: '#f0f0f0',
    icons: [
      { src: 'icon-192.png', sizes: '192x192', type: 'image/png' },
      { src: 'icon-512.png', sizes: '512x512', type: 'image/png' },
      { src: 'icon.svg', sizes: 'any', type: 'image/svg+xml' },
    ],
  }, null, 2) + '\n',
};
// The worker knows each file's digest, and the build by all of them: a new
// build is a new worker, which replaces the files only when it has every
// one of its own.
const digests = {};
const build = crypto.createHash('sha256');
for (const name of Object.keys(files).sort()) {
  digests[name] = crypto.createHash('sha256').update(files[name]).digest('hex');
  build.update(name).update(digests[name]);
}
files['sw.js'] = fill(read('sw.js'), { BUILD: build.digest('hex').slice(0, 16), FILES: JSON.stringify(digests) });
for (const [name, content] of Object.entries(files)) fs.writeFileSync(path.join(site, name), content);

console.log(`${path.join(out, "dravolin.html")}: ${Buffer.byteLength(single)} bytes; ` +
  `module ${wasm.length} bytes, packed ${packed.length}`);
