#!/usr/bin/python3
"""Finishes the site folder once the game and its packages are built.

    finish-site.py SOURCE SITE ICON_SVG RSVG

SOURCE is hosts/web/site. Writes into SITE:
  index.html            the page, told its version and its files' sizes
  sw.js                 the service worker, caching this version's files
  manifest.webmanifest  what a phone needs to install the game
  icon.svg, icon-192.png, icon-512.png   the launcher's drawing
  NAME.gz               a gzip copy of every file that shrinks by it, for a
                        server that sends precompressed files (scripts/web's)
"""

import gzip
import hashlib
import json
import os
import subprocess
import sys

# Files that compress (pictures and sounds in the packages are already
# compressed, but the packages' other bytes and the wasm are not).
COMPRESSED = (".html", ".js", ".wasm", ".data", ".txt", ".webmanifest", ".svg", ".json")


def write_if_changed(path, data):
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path, "wb") as f:
        f.write(data)


def main():
    source, site, icon_svg, rsvg = sys.argv[1:5]
    with open(icon_svg, "rb") as f:
        write_if_changed(os.path.join(site, "icon.svg"), f.read())
    for size in (192, 512):
        target = os.path.join(site, "icon-%d.png" % size)
        if not os.path.exists(target) or os.path.getmtime(target) < os.path.getmtime(icon_svg):
            subprocess.run([rsvg, "-w", str(size), "-h", str(size), "-o", target, icon_svg], check=True)

    manifest = {
        "name": "Velorine",
        "short_name": "Velorine",
        "description": "A fairy-tale puzzle adventure in eight levels.",
        "start_url": "./",
        "scope": "./",
        "display": "fullscreen",
        "orientation": "landscape",
        "background_color": "#1b1426",
        "theme_color": "#1b1426",
        "icons": [
            {"src": "icon-192.png", "sizes": "192x192", "type": "image/png"},
            {"src": "icon-512.png", "sizes": "512x512", "type": "image/png"},
            {"src": "icon.svg", "sizes": "any", "type": "image/svg+xml"},
        ],
    }
    write_if_changed(os.path.join(site, "manifest.webmanifest"), (json.dumps(manifest, indent=2) + "\n").encode())
    with open(os.path.join(source, "page.js"), "rb") as f:
        write_if_changed(os.path.join(site, "page.js"), f.read())

    # The version names every byte of the site but the two files written from it.
    files = sorted(
        name
        for name in os.listdir(site)
        if os.path.isfile(os.path.join(site, name)) and not name.endswith(".gz") and name not in ("index.html", "sw.js")
    )
    digest = hashlib.sha1()
    sizes = {}
    for name in files:
        with open(os.path.join(site, name), "rb") as f:
            data = f.read()
        digest.update(name.encode() + b"\0" + data)
        sizes[name] = len(data)
    version = digest.hexdigest()[:12]
    with open(os.path.join(source, "index.html"), encoding="utf-8") as f:
        page = f.read()
    facts = json.dumps({"version": version, "sizes": {n: sizes[n] for n in sizes if n.endswith((".wasm", ".data"))}})
    write_if_changed(os.path.join(site, "index.html"), page.replace("@VELORINE_SITE@", facts).encode())
    with open(os.path.join(source, "sw.js"), encoding="utf-8") as f:
        worker = f.read()
    # The @2x art is fetched only by screens that want it: the worker keeps
    # each package once it has come, instead of every phone fetching all.
    cached = ["./"] + [n for n in files if n != "LICENSES.txt" and not n.startswith("art2x-")]
    worker = worker.replace("@VERSION@", version).replace("@FILES@", json.dumps(cached))
    write_if_changed(os.path.join(site, "sw.js"), worker.encode())

    for name in os.listdir(site):
        path = os.path.join(site, name)
        if not name.endswith(COMPRESSED) or not os.path.isfile(path):
            continue
        with open(path, "rb") as f:
            data = f.read()
        packed = gzip.compress(data, compresslevel=9, mtime=0)
        if len(packed) < len(data) * 0.95:
            write_if_changed(path + ".gz", packed)
        elif os.path.exists(path + ".gz"):
            os.remove(path + ".gz")
    print("web: site version %s" % version)
    return 0


if __name__ == "__main__":
    sys.exit(main())
