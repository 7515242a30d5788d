"""What the HUD's and the minigames' scene scripts share: a scene of objects with
RectTransforms, the rectangles they are laid out with, and the Image, Text and Button
components of the flat style. The scenes are laid out for 1920 x 1080 units."""
import json

from flat_sprites import WHITE, INK

PANEL_BORDER = {"left": 30, "right": 30, "top": 30, "bottom": 30}
PILL_BORDER = {"left": 31, "right": 31, "top": 31, "bottom": 31}


class Scene:
    def __init__(self):
        self.objects = []
        self.ids = set()

    def add(self, oid, parent=None, rect=None, components=(), active=True, name=None, tag=None):
        assert oid not in self.ids, oid
        self.ids.add(oid)
        o = {"id": oid}
        if name:
            o["name"] = name
        if tag:
            o["tag"] = tag
        if not active:
            o["active"] = False
        if parent:
            o["parent"] = parent
        t = {"type": "RectTransform"}
        t.update(rect or fill())
        o["transform"] = t
        if components:
            o["components"] = list(components)
        self.objects.append(o)
        return oid

    def json(self):
        return {"objects": self.objects}

    def write(self, path):
        with open(path, "w", encoding="utf-8") as f:
            json.dump(self.json(), f, indent=1, ensure_ascii=False)
            f.write("\n")


def ref(oid):
    return {"ref": oid}


def at(anchor, pos=(0, 0), size=(100, 100), pivot=None, scale=None):
    """A rectangle of `size` whose pivot (the anchor by default) sits `pos` from an anchor."""
    r = {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot or anchor),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if scale:
        r["scale"] = list(scale)
    return r


def fill(left=0, right=0, top=0, bottom=0, scale=None):
    """Stretched over the parent, inset by the four margins."""
    r = {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
         "anchoredPosition": [(left - right) / 2, (bottom - top) / 2],
         "sizeDelta": [-(left + right), -(top + bottom)]}
    if scale:
        r["scale"] = list(scale)
    return r


def image(sprite=None, color=WHITE, sliced=None, raycast=False, aspect=False, scale=1):
    fields = {"color": color, "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = sprite
    if sliced:
        fields.update({"type": "Sliced", "border": sliced, "borderScale": scale})
    if aspect:
        fields["preserveAspect"] = True
    return {"type": "Image", "fields": fields}


def text(value, size, color=INK, align="MiddleCenter", bold=False, wrap=True, rich=False):
    """Markup only where asked for, so a text with "<" in it shows as written."""
    fields = {"text": value, "fontSize": size, "color": color, "alignment": align, "bold": bold,
              "wrap": wrap, "raycastTarget": False, "richText": rich}
    return {"type": "Text", "fields": fields}


def button(interactable=True):
    return {"type": "Button", "fields": {"interactable": interactable, "colors": {
        "normal": WHITE, "pressed": "#D0D6DE", "disabled": "#FFFFFF80"}}}
