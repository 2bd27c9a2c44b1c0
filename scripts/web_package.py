#!/usr/bin/env python3
"""Writes the browser build's folder from the link's output.

  - the data package's loader and the program's JavaScript become one script; it, the WebAssembly
    and the data package are named by their contents (powerspire.<hash>.js/.wasm/.data), so a
    server may let browsers keep them for a year;
  - index.html is the page shell with its scripts inlined and the names and sizes of those files;
  - sw.js is the service worker with the build's version (from the contents of every file) and the
    list of files it keeps for offline play; the web app manifest and the icons go beside them;
  - every file that compresses gets a Brotli (.br) and a gzip (.gz) copy for the server to send;
  - files of earlier builds are removed.
Usage: web_package.py --stage DIR --page DIR --icons DIR --out DIR [--brotli PROGRAM]
"""
import argparse
import gzip
import hashlib
import json
import pathlib
import re
import shutil
import subprocess
import sys

COMPRESSED = (".html", ".js", ".wasm", ".data", ".webmanifest")
ICONS = ("icon-192.png", "icon-512.png", "icon-maskable-512.png", "apple-touch-icon.png", "favicon-32.png")
INLINE = re.compile(r"^@@INLINE ([a-z_]+\.js)@@$", re.M)


def digest(data):
    return hashlib.sha256(data).hexdigest()[:12]


def main():
    parser = argparse.ArgumentParser()
    for option in ("--stage", "--page", "--icons", "--out"):
        parser.add_argument(option, required=True, type=pathlib.Path)
    parser.add_argument("--brotli", default="brotli")
    args = parser.parse_args()

    program = (args.stage / "index.data.js").read_bytes() + b"\n" + (args.stage / "index.js").read_bytes()
    contents = {
        "js": program,
        "wasm": (args.stage / "index.wasm").read_bytes(),
        "data": (args.stage / "index.data").read_bytes(),
    }
    written = {}  # name -> bytes
    build_files = {}
    for kind, data in contents.items():
        name = f"powerspire.{digest(data)}.{kind}"
        written[name] = data
        build_files[kind] = {"url": name, "size": len(data)}

    manifest = (args.page / "manifest.webmanifest").read_bytes()
    json.loads(manifest)  # a broken manifest stops the build here, not on a phone
    written["manifest.webmanifest"] = manifest
    for icon in ICONS:
        written[icon] = (args.icons / icon).read_bytes()

    # The version covers every file the worker keeps, the page's own text included.
    template = (args.page / "index.html").read_text(encoding="utf-8")

    def inline(match):
        return (args.page / match.group(1)).read_text(encoding="utf-8").rstrip("\n")

    shell = INLINE.sub(inline, template)
    if "@@INLINE" in shell or "@@BUILD@@" not in shell:
        sys.exit("index.html: every @@INLINE file.js@@ line must stand alone, and @@BUILD@@ once")
    version = digest("".join(sorted(name + digest(data) for name, data in written.items())).encode() +
                     shell.encode())
    build = {"version": version, "files": build_files}
    written["index.html"] = shell.replace("@@BUILD@@", "var PowerspireBuild = " + json.dumps(build) + ";").encode()

    kept = ["index.html"] + sorted(name for name in written if name != "index.html")
    worker = (args.page / "sw.js").read_text(encoding="utf-8")
    worker = worker.replace("@@VERSION@@", version).replace("@@FILES@@", json.dumps(kept))
    written["sw.js"] = worker.encode()

    args.out.mkdir(parents=True, exist_ok=True)
    produced = set()
    for name, data in written.items():
        path = args.out / name
        changed = not path.exists() or path.read_bytes() != data
        if changed:
            path.write_bytes(data)
        produced.add(name)
        if path.suffix in COMPRESSED or name == "sw.js":
            gz, brotli = args.out / (name + ".gz"), args.out / (name + ".br")
            if changed or not gz.exists() or not brotli.exists():
                gz.write_bytes(gzip.compress(data, compresslevel=9, mtime=0))
                subprocess.run([args.brotli, "-f", "-q", "11", "-w", "24", "-o", str(brotli), str(path)], check=True)
            produced.update((gz.name, brotli.name))
    for path in args.out.iterdir():
        if path.name not in produced:
            if path.is_dir():
                shutil.rmtree(path)
            else:
                path.unlink()
    sizes = ", ".join(f"{f['url']} {(args.out / (f['url'] + '.br')).stat().st_size / 1024:.0f} KiB"
                      for f in build_files.values())
    print(f"page {version} in {args.out} (Brotli: {sizes})")

if __name__ == "__main__":
    main()
