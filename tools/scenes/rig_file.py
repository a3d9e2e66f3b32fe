"""The mission rig template, content/templates/MissionRig.json, as the generators that each put one
part of it in place (mission_rig_*.py) read and write it: load, find a child, write back."""
import json
import os

PATH = os.path.join(os.path.dirname(__file__), "..", "..", "content", "templates", "MissionRig.json")


def load():
    with open(PATH, encoding="utf-8") as f:
        return json.load(f)


def save(rig):
    with open(PATH, "w", encoding="utf-8") as f:
        json.dump(rig, f, indent=1, ensure_ascii=False)
        f.write("\n")


def find(node, name):
    """The child of `node` named `name`; the generator stops with its name when there is none."""
    for c in node.get("children", []):
        if c["name"] == name:
            return c
    raise SystemExit("MissionRig has no " + name)


def component(node, kind):
    """The component of type `kind` on `node`; the generator stops when there is none."""
    for c in node["components"]:
        if c["type"] == kind:
            return c
    raise SystemExit(node["name"] + " has no " + kind)
