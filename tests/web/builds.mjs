// Copies of the served folder of the page for the tests of serving it: the
// build as it is, or a later build made from it (another page, so another
// worker), each with its files dated as a web server's files are, days back.
import { copyFileSync, mkdirSync, readdirSync, readFileSync, utimesSync, writeFileSync } from 'node:fs';
import { dirname, join } from 'node:path';
import { pagePath } from './harness.mjs';

const kDay = 24 * 60 * 60;

function filesOf(dir, prefix = '') {
  return readdirSync(join(dir, prefix), { withFileTypes: true }).flatMap((entry) => {
    const path = join(prefix, entry.name);
    if (entry.isDirectory()) return entry.name === 'CMakeFiles' ? [] : filesOf(dir, path);
    return /\.(html|webmanifest|png)$|^sw\.js$/.test(path) ? [path] : [];
  });
}

// Writes into `dir` the build, marked `release` ("Stvor <release>" as the
// page's generator, and a worker that keeps it under a cache name of its
// own) unless `release` is null, with every file dated `daysOld` days back.
// With `versionNamedCache`, the worker names its cache as earlier releases
// did, by version alone ("stvor-<version>-<page>"), whatever its folder.
export function servedFolder(dir, { release = null, daysOld = 10, versionNamedCache = false } = {}) {
  const from = dirname(pagePath());
  mkdirSync(dir, { recursive: true });
  for (const path of filesOf(from)) {
    mkdirSync(dirname(join(dir, path)), { recursive: true });
    copyFileSync(join(from, path), join(dir, path));
  }
  if (release !== null) {
    const page = join(dir, 'stvor.html');
    const html = readFileSync(page, 'utf8');
    const marked = html.replace(/<meta name="generator" content="[^"]*">/,
      `<meta name="generator" content="Stvor ${release}">`);
    if (marked === html) throw new Error('the page has no generator to mark');
    writeFileSync(page, marked);
    const worker = join(dir, 'sw.js');
    const script = readFileSync(worker, 'utf8');
    const renamed = versionNamedCache
      ? script.replace(/const CACHE = `[^`]*`/, `const CACHE = 'stvor-1.0.0-${release}'`)
      : script.replace(/(const CACHE = `[^`]*)`/, `$1-${release}\``);
    if (renamed === script) throw new Error('the worker has no cache name to mark');
    writeFileSync(worker, renamed);
  }
  const when = Date.now() / 1000 - daysOld * kDay;
  for (const path of filesOf(dir)) utimesSync(join(dir, path), when, when);
  return dir;
}

// The release a page shows, from its generator.
export async function releaseOf(page) {
  return page.$eval('meta[name="generator"]', (meta) => meta.content);
}
