"""Fails when a source file includes a header of a layer that does not lie below its own."""
import re
import sys
from pathlib import Path

PAGES = ["app/exchange", "app/tax", "app/company"]
SERVICES = ["app/engine", "app/sheets", "app/widgets"]
DIRECTLY_BELOW = {
    "host": ["app/view_engine.h", "common"],
    "app/view": ["app/view_engine.h", "app/shell"],
    "app/view_engine.h": [],
    "app/shell": PAGES,
    **{page: SERVICES for page in PAGES},
    **{service: ["app/foundation"] for service in SERVICES},
    "app/foundation": ["app/platform"],
    "app/platform": ["common"],
    "engine/main.cpp": ["engine/jobs"],
    "engine/jobs": ["engine/books"],
    "engine/books": ["engine/xbase"],
    "engine/xbase": ["common"],
    "server": ["common"],
    "common": [],
}


def layer_of(path):
    return next((layer for layer in DIRECTLY_BELOW if f"{path}/".startswith(f"{layer}/")), None)


def reaches(layer, other):
    return layer == other or any(reaches(lower, other) for lower in DIRECTLY_BELOW[layer])


def faults(root):
    for top in {layer.split("/")[0] for layer in DIRECTLY_BELOW}:
        for file in [*root.glob(f"{top}/**/*.h"), *root.glob(f"{top}/**/*.cpp")]:
            name = file.relative_to(root).as_posix()
            for header in re.findall(r'^#include "(.*/.*)"', file.read_text(encoding="utf-8"), re.M):
                if not layer_of(name) or not reaches(layer_of(name), layer_of(header)):
                    yield f"{name} may not include {header}"


sys.exit("\n".join(faults(Path(__file__).resolve().parent.parent)) or None)
