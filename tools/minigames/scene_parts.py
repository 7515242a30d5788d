"""Building blocks of the minigame scene files: objects with RectTransforms, widgets, and
the run controller's panels (top bar, start panel with tutorial, pause, game over) that every
minigame scene shares. The layout is for a 1920 x 1080 landscape screen scaled by its height.
"""
import json
import os

NAVY = "#1E3A5F"
DEEP = "#142A45"
TEAL = "#17A2A8"
ORANGE = "#F29E38"
RED = "#E0554A"
GREEN = "#4CB86B"
GOLD = "#F5C242"
INK = "#2B2D42"
LIGHT = "#EEF3F8"
WHITE = "#FFFFFF"
DIM = "#0B1626B8"

PANEL_BORDER = {"left": 30, "right": 30, "top": 30, "bottom": 30}
PILL_BORDER = {"left": 31, "right": 31, "top": 31, "bottom": 31}


def ref(oid):
    return {"ref": oid}


def at(anchor, pos=(0, 0), size=(100, 100), pivot=None, rotation=None):
    """A rectangle of `size` whose pivot (the anchor by default) sits `pos` from an anchor."""
    r = {"anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot or anchor),
         "anchoredPosition": list(pos), "sizeDelta": list(size)}
    if rotation:
        r["rotation"] = [0, 0, rotation]
    return r


def centre(pos=(0, 0), size=(100, 100), rotation=None):
    """A rectangle centred `pos` from its parent's centre (map and level pieces)."""
    return at((0.5, 0.5), pos, size, rotation=rotation)


def fill(left=0, right=0, top=0, bottom=0):
    return {"anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [(left - right) / 2, (bottom - top) / 2],
            "sizeDelta": [-(left + right), -(top + bottom)]}


def image(sprite=None, color=WHITE, sliced=None, raycast=False, aspect=False, scale=1):
    fields = {"color": color, "raycastTarget": raycast}
    if sprite:
        fields["sprite"] = sprite
    if sliced:
        fields.update({"type": "Sliced", "border": sliced, "borderScale": scale})
    if aspect:
        fields["preserveAspect"] = True
    return {"type": "Image", "fields": fields}


def text(value, size, color=INK, align="MiddleCenter", bold=False, wrap=True):
    return {"type": "Text", "fields": {"text": value, "fontSize": size, "color": color,
                                       "alignment": align, "bold": bold, "wrap": wrap,
                                       "raycastTarget": False, "richText": False}}


def button(interactable=True):
    return {"type": "Button", "fields": {"interactable": interactable, "colors": {
        "normal": WHITE, "pressed": "#D0D6DE", "disabled": "#FFFFFF80"}}}


class Scene:
    """One scene or template file: objects in the order they are drawn."""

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

    def attach(self, oid, component):
        """Adds a component to an object made earlier."""
        o = next(o for o in self.objects if o["id"] == oid)
        o.setdefault("components", []).append(component)

    def label(self, oid, parent, rect, value, size, **kw):
        return self.add(oid, parent, rect, [text(value, size, **kw)])

    def card(self, oid, parent, rect, color=WHITE, active=True):
        return self.add(oid, parent, rect, [image("hud_panel", color, PANEL_BORDER,
                                                  raycast=True)], active)

    def push_button(self, oid, parent, rect, caption, color=TEAL, size=44, name=None):
        self.add(oid, parent, rect, [image("hud_button", color, PANEL_BORDER, raycast=True,
                                           scale=0.8), button()], name=name)
        self.label(oid + "Label", oid, fill(16, 16, 0, 8), caption, size, color=WHITE,
                   bold=True, wrap=False)
        return oid

    def round_button(self, oid, parent, rect, glyph, color=NAVY, name=None):
        self.add(oid, parent, rect, [image("hud_pill", color, PILL_BORDER, raycast=True),
                                     button()], name=name)
        self.add(oid + "Glyph", oid, fill(24, 24, 24, 24), [image(glyph, WHITE, aspect=True)])
        return oid

    def write(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8") as f:
            json.dump({"objects": self.objects}, f, ensure_ascii=False, indent=1)
            f.write("\n")
        print(f"{len(self.objects)} objects in {path}")


def run_controller(s, root, title, tutorials, duration, bgm_index):
    """The top bar and the three panels of a run, on the canvas object `root`; returns the
    run controller component (its id is root + "Run")."""
    # Top bar: score at the left, the clock in the middle, pause at the right.
    s.add("topBar", root, {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                           "anchoredPosition": [0, 0], "sizeDelta": [0, 130]},
          [image(None, "#1E3A5FE0")])
    s.label("gameTitle", "topBar", at((0, 0.5), (40, 0), (700, 90), (0, 0.5)), title, 46,
            color=WHITE, bold=True, align="MiddleLeft", wrap=False)
    s.card("scoreChip", "topBar", at((0.5, 0.5), (-230, 0), (380, 100)), WHITE)
    s.label("scoreCaption", "scoreChip", fill(24, 200, 0, 0), "Skor", 36, color=NAVY,
            align="MiddleLeft", wrap=False)
    s.label("Score", "scoreChip", fill(120, 24, 0, 0), "0", 52, color=NAVY, bold=True,
            align="MiddleRight", wrap=False)
    s.card("timeChip", "topBar", at((0.5, 0.5), (190, 0), (380, 100)), GOLD)
    s.label("timeCaption", "timeChip", fill(24, 200, 0, 0), "Waktu", 36, color=NAVY,
            align="MiddleLeft", wrap=False)
    s.label("Time", "timeChip", fill(120, 24, 0, 0), str(duration), 52, color=NAVY, bold=True,
            align="MiddleRight", wrap=False)
    s.round_button("pauseButton", "topBar", at((1, 0.5), (-30, 0), (104, 104), (1, 0.5)),
                   "hud_icon_settings", ORANGE, name="Jeda")

    # Start panel: the tutorial pages and the start button.
    s.add("popupStart", root, fill(), [image(None, DIM, raycast=True)])
    s.card("startCard", "popupStart", at((0.5, 0.5), (0, -10), (1320, 960)), LIGHT)
    s.add("TutorialImage", "startCard", at((0.5, 1), (0, -40), (1200, 675), (0.5, 1)),
          [image(tutorials[0], WHITE, aspect=True)])
    s.round_button("PrevTut", "startCard", at((0, 0), (40, 40), (120, 120), (0, 0)),
                   "hud_icon_prev", NAVY, name="Sebelumnya")
    s.round_button("NextTut", "startCard", at((1, 0), (-40, 40), (120, 120), (1, 0)),
                   "hud_icon_next", NAVY, name="Berikutnya")
    s.push_button("startButton", "startCard", at((0.5, 0), (0, 40), (460, 130), (0.5, 0)),
                  "Mulai", GREEN, 56, name="Mulai")

    # Pause panel.
    s.add("popupPause", root, fill(), [image(None, DIM, raycast=True)], active=False)
    s.card("pauseCard", "popupPause", at((0.5, 0.5), (0, 0), (900, 720)), LIGHT)
    s.label("pauseTitle", "pauseCard", at((0.5, 1), (0, -40), (800, 90), (0.5, 1)), "Jeda", 64,
            color=NAVY, bold=True)
    for i, (oid, caption) in enumerate([("soundButton", "Efek suara"), ("musicButton", "Musik")]):
        y = 130 - i * 130
        s.label(oid + "Caption", "pauseCard", at((0.5, 0.5), (-130, y), (420, 90)), caption,
                44, color=NAVY, align="MiddleLeft")
        s.add(oid, "pauseCard", at((0.5, 0.5), (220, y), (200, 100)),
              [image("hud_switch_on", WHITE, raycast=True, aspect=True), button()])
    s.push_button("resumeButton", "pauseCard", at((0.5, 0), (-200, 50), (360, 130), (0.5, 0)),
                  "Lanjut", GREEN, name="Lanjut")
    s.push_button("pauseQuitButton", "pauseCard", at((0.5, 0), (200, 50), (360, 130), (0.5, 0)),
                  "Keluar", RED, name="KeluarJeda")

    # Game-over panel: opened by scaling its height from 0.
    s.add("popupGameOver", root, fill(), [image(None, DIM, raycast=True)], active=False)
    s.card("overCard", "popupGameOver", at((0.5, 0.5), (0, 0), (1000, 760)), LIGHT)
    s.label("overTitle", "overCard", at((0.5, 1), (0, -40), (900, 100), (0.5, 1)),
            "Waktu habis!", 68, color=NAVY, bold=True)
    s.label("overScoreCaption", "overCard", at((0.5, 0.5), (0, 150), (800, 60)), "Skor akhir",
            40, color=INK)
    s.label("FinalScore", "overCard", at((0.5, 0.5), (0, 70), (800, 110)), "0", 96,
            color=NAVY, bold=True)
    s.card("coinChip", "overCard", at((0.5, 0.5), (0, -70), (420, 110)), GOLD)
    s.add("coinIcon", "coinChip", at((0, 0.5), (24, 0), (72, 72), (0, 0.5)),
          [image("hud_icon_coin", WHITE, aspect=True)])
    s.label("CoinReward", "coinChip", fill(110, 24, 0, 0), "+0", 56, color=NAVY, bold=True,
            wrap=False)
    s.push_button("retryButton", "overCard", at((0.5, 0), (-220, 50), (380, 130), (0.5, 0)),
                  "Ulangi", GREEN, name="Ulangi")
    s.push_button("popupExitButton", "overCard", at((0.5, 0), (220, 50), (380, 130), (0.5, 0)),
                  "Keluar", RED, name="Keluar")

    return {"type": "Minigame", "id": root + "Run", "fields": {
        "GameDuration": duration, "bgmIndex": bgm_index,
        "scoreText": ref("Score"), "timeText": ref("Time"),
        "pauseButton": ref("pauseButton"), "resumeButton": ref("resumeButton"),
        "popupStart": ref("popupStart"), "startButton": ref("startButton"),
        "popupGameOver": ref("popupGameOver"), "popupScoreText": ref("FinalScore"),
        "popupCoinText": ref("CoinReward"), "popupExitButton": ref("popupExitButton"),
        "popupPause": ref("popupPause"), "soundButton": ref("soundButton"),
        "musicButton": ref("musicButton"), "pauseQuitButton": ref("pauseQuitButton"),
        "TutorialImage": ref("TutorialImage"), "NextTut": ref("NextTut"),
        "PrevTut": ref("PrevTut"), "TutorialSprites": list(tutorials),
        "soundSpriteOn": "hud_switch_on", "soundSpriteOff": "hud_switch_off",
        "musicSpriteOn": "hud_switch_on", "musicSpriteOff": "hud_switch_off",
        "retryButton": ref("retryButton")}}


def canvas(s, root):
    return s.add(root, None, fill(), [
        {"type": "Canvas", "fields": {"referenceResolution": [1920, 1080],
                                      "matchWidthOrHeight": 1, "sortingOrder": 5}}])


def content_root():
    return os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
