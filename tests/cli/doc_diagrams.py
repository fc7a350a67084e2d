"""Checks the hierarchy diagrams of "quorvex doc" on small sets of classes.

    doc_diagrams.py QUORVEX TIDY WORK

For each set the class files are written from descriptions, documented, and
every diagram read with an XML parser: its boxes (the class each names, the
page it links to, its marks) and its lines (which box each joins to which,
found from where the boxes stand). Every page passes tidy, and a set given
in another order gives the same bytes.
"""
import json
import pathlib
import re
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

SVG = "{http://www.w3.org/2000/svg}"


def described(name, parent=None, abstract=(), overrides=()):
    methods = [{"name": m, "abstract": True} for m in abstract]
    methods += [{"name": m, "override": True} for m in overrides]
    if not methods:
        methods = [{"name": "Run" + name.encode("ascii", "ignore").decode()}]
    description = {"class": name, "methods": methods}
    if parent:
        description["parent"] = parent
    return description


SHAPE = described("Shape", abstract=["Area", "Draw"])
CIRCLE = described("Circle", "Shape", overrides=["Area", "Draw"])

# Each set: the runs that write its class files (the descriptions of a run
# see each other), the parent of each box in the whole diagram, the marks of
# the boxes that have any, and the boxes of each class's page.
SETS = [
    {
        "name": "one class",
        "runs": [[described("Größe")]],
        "parents": {"Größe": None},
        "notes": {},
        "pages": {"Größe": {"Größe"}},
    },
    {
        "name": "chain",
        "runs": [[SHAPE, CIRCLE, described("Ring", "Circle", overrides=["Draw"])]],
        "parents": {"Shape": None, "Circle": "Shape", "Ring": "Circle"},
        "notes": {"Shape": ("abstract", {"abstract"}), "Circle": ("2 overrides", set()),
                  "Ring": ("1 override", set())},
        "pages": {"Shape": {"Shape", "Circle"}, "Circle": {"Shape", "Circle", "Ring"},
                  "Ring": {"Shape", "Circle", "Ring"}},
    },
    {
        "name": "forest",
        "runs": [[SHAPE, CIRCLE, described("Square", "Shape", overrides=["Area"]), described("Point")]],
        "parents": {"Shape": None, "Circle": "Shape", "Square": "Shape", "Point": None},
        "notes": {"Shape": ("abstract", {"abstract"}), "Circle": ("2 overrides", set()),
                  "Square": ("1 override, 1 unimplemented", {"unimplemented"})},
        "pages": {"Shape": {"Shape", "Circle", "Square"}, "Circle": {"Shape", "Circle"},
                  "Square": {"Shape", "Square"}, "Point": {"Point"}},
    },
    {
        "name": "orphan",
        "runs": [[described("Button", "Window"), described("Label", "Window"), described("Toggle", "Button")]],
        "parents": {"Window": None, "Button": "Window", "Label": "Window", "Toggle": "Button"},
        "notes": {"Window": ("not in this reference", {"outside"})},
        "pages": {"Button": {"Window", "Button", "Toggle"}, "Label": {"Window", "Label"},
                  "Toggle": {"Window", "Button", "Toggle"}},
    },
    {
        "name": "loop",
        "runs": [[described("Alpha", "Beta")], [described("Beta", "Alpha"), described("Gamma", "Beta")]],
        "parents": {"Alpha": None, "Beta": "Alpha", "Gamma": "Beta"},
        "notes": {"Alpha": ("loop: Alpha, Beta, Alpha", {"loop"}), "Beta": ("", {"loop"})},
        "pages": {"Alpha": {"Alpha", "Beta"}, "Beta": {"Alpha", "Beta", "Gamma"}, "Gamma": {"Alpha", "Beta", "Gamma"}},
    },
]

failures = []


def fail(where, message):
    failures.append(f"{where}: {message}")


def run(command, cwd):
    done = subprocess.run(command, cwd=cwd, capture_output=True, text=True)
    if done.returncode != 0:
        raise SystemExit(f"{' '.join(map(str, command))}: exit status {done.returncode}\n{done.stderr}")


def class_files(quorvex, folder, runs):
    files = []
    for number, descriptions in enumerate(runs):
        out = folder / f"run{number}"
        paths = []
        for description in descriptions:
            path = folder / f"{description['class']}.json"
            path.write_text(json.dumps(description, ensure_ascii=False), encoding="utf-8")
            paths.append(path)
        run([quorvex, *paths, "-o", out], folder)
        files += [out / f"{description['class']}.asm" for description in descriptions]
    return files


def diagram(html):
    """The one diagram of a page, as the XML parser reads it."""
    found = re.findall(r"<svg .*?</svg>", html, re.S)
    if len(found) != 1:
        raise ValueError(f"{len(found)} diagrams")
    return ET.fromstring(found[0])


def boxes(svg):
    """Each box by the class it names: its link, CSS classes, note and place."""
    read = {}
    for element in svg:
        linked = element.tag == SVG + "a"
        group = element.find(SVG + "g")
        if group is None:
            continue
        rect = group.find(SVG + "rect")
        texts = {text.get("class"): "".join(text.itertext()) for text in group.findall(SVG + "text")}
        box = {
            "href": element.get("href") if linked else None,
            "kind": set(group.get("class").split()),
            "note": texts.get("note", ""),
            "left": (int(rect.get("x")), int(rect.get("y")) + int(rect.get("height")) // 2),
            "right": (int(rect.get("x")) + int(rect.get("width")), int(rect.get("y")) + int(rect.get("height")) // 2),
        }
        if texts["name"] in read:
            raise ValueError(f"two boxes of {texts['name']}")
        read[texts["name"]] = box
    return read


def lines(svg, read):
    """Each line as the names of the boxes it joins, the box above first."""
    at_right = {box["right"]: name for name, box in read.items()}
    at_left = {box["left"]: name for name, box in read.items()}
    joined = set()
    for path in svg.findall(SVG + "path"):
        for x1, y1, _, y2, x2 in re.findall(r"M(\d+) (\d+)H(\d+)V(\d+)H(\d+)", path.get("d")):
            joined.add((at_right.get((int(x1), int(y1))), at_left.get((int(x2), int(y2)))))
    return joined


def check_diagram(where, html, names, parents, notes, pages_folder, self_name=None):
    try:
        svg = diagram(html)
        read = boxes(svg)
    except (ValueError, ET.ParseError) as error:
        fail(where, f"no diagram to read: {error}")
        return
    if set(read) != names:
        fail(where, f"boxes {sorted(read)}, expected {sorted(names)}")
    expected_lines = {(parents[name], name) for name in names if parents[name] in names}
    if lines(svg, read) != expected_lines:
        fail(where, f"lines {sorted(lines(svg, read), key=str)}, expected {sorted(expected_lines, key=str)}")
    for name, box in read.items():
        note, marks = notes.get(name, ("", set()))
        if box["note"] != note or not marks <= box["kind"]:
            fail(where, f"{name}: note {box['note']!r} and classes {box['kind']}, expected {note!r} and {marks}")
        if ("self" in box["kind"]) != (name == self_name):
            fail(where, f"{name}: classes {box['kind']}, marked as the page's class or not")
        if "outside" in box["kind"]:
            if box["href"] is not None:
                fail(where, f"{name} is outside the set but links to {box['href']}")
            continue
        page = pages_folder / (box["href"] or "")
        heading = f"<h1>Class <code>{name}</code>"
        if box["href"] is None or not page.is_file() or heading not in page.read_text(encoding="utf-8"):
            fail(where, f"{name} links to {box['href']}, not to its page")


def tidy_accepts(tidy, page, set_name):
    """tidy 5.6 counts an href of an SVG link as proprietary: that warning is
    taken once for each link of the diagram, and nothing else."""
    done = subprocess.run([tidy, "-q", "-e", page], capture_output=True, text=True)
    svg_links = sum(len(re.findall(r"\n<a href=", svg)) for svg in re.findall(
        r"<svg .*?</svg>", page.read_text(encoding="utf-8"), re.S))
    warnings = done.stderr.splitlines()
    known = [w for w in warnings if re.fullmatch(r'line \d+ column 1 - Warning: <a> proprietary attribute "href"', w)]
    if len(known) != svg_links or len(known) != len(warnings) or done.returncode not in (0, 1):
        fail(f"{set_name}: {page.name}", f"tidy (status {done.returncode}):\n{done.stderr}")


def check_set(quorvex, tidy, work, case):
    folder = work / case["name"].replace(" ", "_")
    folder.mkdir(parents=True)
    files = class_files(quorvex, folder, case["runs"])
    out = folder / "reference"
    run([quorvex, "doc", *files, "-o", out], folder)
    index = (out / "index.html").read_text(encoding="utf-8")
    check_diagram(f"{case['name']}: index.html", index, set(case["parents"]), case["parents"], case["notes"], out)
    for name, names in case["pages"].items():
        page = re.search(rf'<a href="([^"]+)"><code>{name}</code></a>', index).group(1)
        check_diagram(f"{case['name']}: {page}", (out / page).read_text(encoding="utf-8"), names, case["parents"],
                      case["notes"], out, self_name=name)
    for page in sorted(out.glob("*.html")):
        tidy_accepts(tidy, page, case["name"])

    again = folder / "reversed"
    run([quorvex, "doc", *reversed(files), "-o", again], folder)
    for page in sorted(out.iterdir()):
        if page.read_bytes() != (again / page.name).read_bytes():
            fail(f"{case['name']}: {page.name}", "other bytes when the files are given in the other order")


def main():
    quorvex, tidy, work = sys.argv[1], sys.argv[2], pathlib.Path(sys.argv[3])
    shutil.rmtree(work, ignore_errors=True)
    failed = 0
    for case in SETS:
        before = len(failures)
        check_set(quorvex, tidy, work, case)
        failed += len(failures) > before
    for failure in failures:
        print(failure)
    print(f"{len(SETS) - failed} passed, {failed} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
