#!/usr/bin/env python3
"""Writes the web page's folder: the stored form's controls as HTML and CSS, the pictures, the
icons, the module, and a service worker that caches every file of the folder.

    build_web.py --module DIR --out DIR

DIR of --module holds rlc-page.js and rlc-page.wasm. Every figure of the window comes from
src/ui/main_form.ui, so the page follows the form whenever the form changes.
"""

import argparse
import hashlib
import html
import json
import shutil
import struct
import subprocess
import sys
import xml.etree.ElementTree as ET
import zlib
from pathlib import Path

WEB = Path(__file__).resolve().parent
ROOT = WEB.parent
UI = ROOT / "src/ui/main_form.ui"
PICTURES = ROOT / "src/ui/pictures"
ICON_SVG = ROOT / "packaging/rlc-circuit.svg"
# Copied as they are; index.html and sw.js are filled in. A page's file named here is also cached
# and served offline, as is every file the build writes.
STATIC = ["page.css", "main.js", "scroll_bar.js", "up_down.js", "plot_reader.js",
          "manifest.webmanifest", "language.js", "page_start.js"]
# The lab: a page of its own beside the window's, cached with it for offline use.
LAB = ["lab.html", "lab.css", "lab.js", "lab_texts.js", "lab_inputs.js", "lab_readouts.js",
       "lab_scope.js", "lab_address.js", "lab_phasors.js"]
# The worksheet that the lab prints.
LAB += ["lab_print.css", "lab_print.js"]
# The resonance curve, and the worker that runs its points.
LAB += ["lab_curve.js", "lab_curve_plot.js", "lab_curve_sweep.js", "lab_curve_worker.js"]
MODULE = ["rlc-page.js", "rlc-page.wasm"]
ICON_SIZES = [192, 512]
FORM_MARK = "<!-- form -->"

# The form is laid out for 96 dots per inch, as the desktop pins its fonts.
PIXELS_PER_POINT = 96 / 72
FONT_FAMILIES = '"MS Sans Serif", "Liberation Sans", Arial, sans-serif'


def prop(widget, name):
    """The value element of the widget's property NAME, or None."""
    for p in widget.findall("property"):
        if p.get("name") == name:
            return p[0]
    return None


def text_prop(widget, name):
    value = prop(widget, name)
    return "" if value is None or value.text is None else value.text


def number_prop(widget, name):
    return int(text_prop(widget, name))


def geometry(widget):
    rect = prop(widget, "geometry")
    return {key: int(rect.find(key).text) for key in ("x", "y", "width", "height")}


def font_css(widget):
    font = prop(widget, "font")
    if font is None:
        return []
    rules = [f"font-family: {FONT_FAMILIES}"]
    size = font.find("pointsize")
    if size is not None:
        rules.append(f"font-size: {round(int(size.text) * PIXELS_PER_POINT)}px")
    bold = font.find("bold")
    rules.append("font-weight: " + ("bold" if bold is not None and bold.text == "true" else "normal"))
    return rules


def tab_order(tree):
    return [stop.text for stop in tree.getroot().iter("tabstop")]


def subtree_tab_index(widget, order):
    """The first place in the tab order of a focusable control in WIDGET, or None."""
    places = [order.index(w.get("name")) for w in widget.iter("widget") if w.get("name") in order]
    return min(places) if places else None


def document_order(children, order):
    """The children with those that take the focus placed in the tab order, so that the browser's
    order of the document is the form's tab order; the others keep their places."""
    slots = [i for i, child in enumerate(children) if subtree_tab_index(child, order) is not None]
    focusable = sorted((children[i] for i in slots), key=lambda c: subtree_tab_index(c, order))
    placed = list(children)
    for slot, child in zip(slots, focusable):
        placed[slot] = child
    return placed


class Form:
    """The HTML and CSS of the stored form's controls."""

    def __init__(self, tree):
        # The plot takes the keyboard's focus for its menu, after every control of the form's.
        self.order = tab_order(tree) + [w.get("name") for w in tree.iter("widget")
                                        if w.get("class") == "rlc::PaintBox"]
        self.css = []
        self.descriptions = []

    def rule(self, name, rules):
        self.css.append(f"#{name} {{ " + "; ".join(rules) + "; }")

    def described_by(self, widget, name):
        text = text_prop(widget, "accessibleDescription")
        if not text:
            return ""
        self.descriptions.append(
            f'<span id="{name}Description" hidden>{html.escape(text)}</span>')
        return f' aria-describedby="{name}Description"'

    def labelled(self, widget):
        label = text_prop(widget, "accessibleName")
        return f' aria-label="{html.escape(label)}"' if label else ""

    def scroll_tab_stop(self, name):
        # A scroll bar is no control of the browser's: it joins the tab order when asked to.
        return ' tabindex="0"' if name in self.order else ""

    def tab_stop(self, name):
        # Controls outside the form's tab stops take no focus from the keyboard, as on the desktop.
        return "" if name in self.order else ' tabindex="-1"'

    def widget(self, widget, z_index, indent):
        cls = widget.get("class")
        name = widget.get("name")
        g = geometry(widget)
        rules = [f"left: {g['x']}px", f"top: {g['y']}px", f"height: {g['height']}px",
                 f"z-index: {z_index}"]
        # A label that sizes itself to its caption keeps the form's width only until its first.
        width = "min-width" if cls == "rlc::AutoSizeLabel" else "width"
        rules.insert(2, f"{width}: {g['width']}px")
        rules += font_css(widget)
        self.rule(name, rules)
        hidden = " hidden" if text_prop(widget, "visible") == "false" else ""
        pad = " " * indent
        attributes = f'id="{name}"{hidden}'

        if cls == "QFrame":
            shadow = text_prop(widget, "frameShadow").split("::")[-1].lower()
            inner = self.children(widget, indent + 2)
            return f'{pad}<div {attributes} class="frame {shadow}">\n{inner}{pad}</div>\n'
        if cls == "QGroupBox":
            title = text_prop(widget, "title")
            label = f' aria-label="{html.escape(title)}"' if title else ""
            inner = self.children(widget, indent + 2)
            return (f'{pad}<div {attributes} class="group-box" role="group"{label}>\n'
                    f'{inner}{pad}</div>\n')
        if cls == "rlc::PaintBox":
            return (f'{pad}<canvas {attributes} width="{g["width"]}" height="{g["height"]}" '
                    f'role="img" tabindex="0"{self.labelled(widget)}'
                    f'{self.described_by(widget, name)}></canvas>\n')
        if cls == "QPushButton":
            return (f'{pad}<button {attributes} type="button" class="push-button"'
                    f'{self.tab_stop(name)}{self.described_by(widget, name)}>'
                    f'{html.escape(text_prop(widget, "text"))}</button>\n')
        if cls == "rlc::KeyPressEdit":
            return (f'{pad}<input {attributes} type="text" class="edit" '
                    f'value="{html.escape(text_prop(widget, "text"))}" autocomplete="off" '
                    f'spellcheck="false"{self.tab_stop(name)}{self.labelled(widget)}'
                    f'{self.described_by(widget, name)}>\n')
        if cls == "QLabel" and prop(widget, "pixmap") is not None:
            picture = Path(text_prop(widget, "pixmap")).with_suffix(".png").name
            return (f'{pad}<img {attributes} class="picture" src="{picture}" '
                    f'alt="{html.escape(text_prop(widget, "accessibleName"))}">\n')
        if cls == "QLabel":
            buddy = text_prop(widget, "buddy")
            text = html.escape(text_prop(widget, "text"))
            if buddy:
                return f'{pad}<label {attributes} class="label" for="{buddy}">{text}</label>\n'
            return f'{pad}<span {attributes} class="label">{text}</span>\n'
        if cls == "rlc::AutoSizeLabel":
            # Its new text is announced, as the desktop announces it.
            return (f'{pad}<div {attributes} class="label auto-size" role="status" '
                    f'aria-live="polite"{self.labelled(widget)}>'
                    f'{html.escape(text_prop(widget, "text"))}</div>\n')
        if cls == "QScrollBar":
            low, high, value = (number_prop(widget, k) for k in ("minimum", "maximum", "value"))
            return (f'{pad}<div {attributes} class="scroll-bar" role="scrollbar" '
                    f'aria-orientation="horizontal" aria-valuemin="{low}" aria-valuemax="{high}" '
                    f'aria-valuenow="{value}" data-single-step="{number_prop(widget, "singleStep")}" '
                    f'data-page-step="{number_prop(widget, "pageStep")}"'
                    f'{self.scroll_tab_stop(name)}'
                    f'{self.labelled(widget)}{self.described_by(widget, name)}>\n'
                    f'{pad}  <div class="arrow left" aria-hidden="true"></div>\n'
                    f'{pad}  <div class="trough" aria-hidden="true">'
                    f'<div class="thumb"></div></div>\n'
                    f'{pad}  <div class="arrow right" aria-hidden="true"></div>\n'
                    f'{pad}</div>\n')
        if cls == "rlc::UpDown":
            low, high, value = (number_prop(widget, k) for k in ("minimum", "maximum", "position"))
            up = html.escape(text_prop(widget, "upArrowName"))
            down = html.escape(text_prop(widget, "downArrowName"))
            return (f'{pad}<div {attributes} class="up-down" role="group" data-minimum="{low}" '
                    f'data-maximum="{high}" data-position="{value}"{self.labelled(widget)}>\n'
                    f'{pad}  <button id="{name}Up" type="button" class="arrow up" tabindex="-1" '
                    f'aria-label="{up}"></button>\n'
                    f'{pad}  <button id="{name}Down" type="button" class="arrow down" '
                    f'tabindex="-1" aria-label="{down}"></button>\n'
                    f'{pad}</div>\n')
        sys.exit(f"build_web.py: no web control for {cls} ({name})")

    def children(self, parent, indent):
        # Later controls of the form lie above earlier ones, whatever their order here.
        stacked = {id(c): z for z, c in enumerate(parent.findall("widget"))}
        return "".join(self.widget(child, stacked[id(child)], indent)
                       for child in document_order(parent.findall("widget"), self.order))

    def window(self, root):
        g = geometry(root)
        self.rule(root.get("name"),
                  [f"width: {g['width']}px", f"height: {g['height']}px"] + font_css(root))
        inner = self.children(root, 6)
        descriptions = "".join(f"      {d}\n" for d in self.descriptions)
        return (f'<div id="{root.get("name")}" class="window">\n{inner}{descriptions}'
                f'    </div>')


def png_chunk(kind, data):
    return (struct.pack(">I", len(data)) + kind + data +
            struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF))


def bmp_to_png(bmp):
    """A 24-bit bottom-up BMP as a PNG of the same pixels: a tenth of the bytes to fetch."""
    offset, = struct.unpack_from("<I", bmp, 10)
    width, height, _, bits = struct.unpack_from("<iiHH", bmp, 18)
    if bits != 24 or height <= 0:
        sys.exit("build_web.py: the pictures must be 24-bit bottom-up BMP files")
    stride = (width * 3 + 3) & ~3
    rows = []
    for y in range(height):
        start = offset + (height - 1 - y) * stride
        bgr = bmp[start:start + width * 3]
        rgb = bytearray(len(bgr))
        rgb[0::3], rgb[1::3], rgb[2::3] = bgr[2::3], bgr[1::3], bgr[0::3]
        rows.append(b"\0" + bytes(rgb))
    header = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header) +
            png_chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) + png_chunk(b"IEND", b""))


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--module", required=True, type=Path)
    parser.add_argument("--out", required=True, type=Path)
    args = parser.parse_args()
    out = args.out

    # A file left from an earlier build would be served and cached without belonging to it.
    if out.exists():
        shutil.rmtree(out)
    out.mkdir(parents=True)

    tree = ET.parse(UI)
    form = Form(tree)
    markup = form.window(tree.getroot().find("widget"))
    page = (WEB / "index.html").read_text(encoding="utf-8")
    if FORM_MARK not in page:
        sys.exit(f"build_web.py: index.html lacks {FORM_MARK}")
    (out / "index.html").write_text(page.replace(FORM_MARK, markup), encoding="utf-8")
    (out / "form.css").write_text(
        "/* Written by build_web.py from src/ui/main_form.ui. */\n" + "\n".join(form.css) + "\n",
        encoding="utf-8")
    for name in STATIC + LAB:
        shutil.copyfile(WEB / name, out / name)
    for name in MODULE:
        shutil.copyfile(args.module / name, out / name)
    for bmp in sorted(PICTURES.glob("*.bmp")):
        (out / bmp.with_suffix(".png").name).write_bytes(bmp_to_png(bmp.read_bytes()))
    shutil.copyfile(ICON_SVG, out / "icon.svg")
    for size in ICON_SIZES:
        subprocess.run(["rsvg-convert", "-w", str(size), "-h", str(size), "-o",
                        str(out / f"icon-{size}.png"), str(ICON_SVG)], check=True)

    # Every file but the worker itself is cached, each checked against its hash when fetched; the
    # release is named by them all, so a new build installs beside the old cache and then ends it.
    hashes = {p.name: hashlib.sha256(p.read_bytes()).hexdigest() for p in sorted(out.iterdir())}
    release = hashlib.sha256(json.dumps(hashes, sort_keys=True).encode()).hexdigest()[:16]
    worker = (WEB / "sw.js").read_text(encoding="utf-8")
    for mark, value in [('"__RELEASE__"', json.dumps(release)),
                        ('{ __FILES__: "" }', json.dumps(hashes))]:
        if mark not in worker:
            sys.exit(f"build_web.py: sw.js lacks {mark}")
        worker = worker.replace(mark, value)
    (out / "sw.js").write_text(worker, encoding="utf-8")

if __name__ == "__main__":
    main()
