#!/usr/bin/env python3
"""Writes the minigame scenes, content/scenes/Minigame_ZEL_<n>.scene.json.

Every minigame scene is named after its minigame ID, so that the main scene's MinigameManager
table maps each ID to the scene of the same name. Each scene is one canvas (sorting order 10:
above the hidden HUD, below the popups and the loading cover) laid out for 1920 x 1080 and
scaled with the screen's height, with the shared chrome of the run controller `Minigame`: the
top bar (name, seconds left, score, pause), the start panel with the tutorial pages, the pause
panel with the sound and music switches, and the game-over panel with the score and the coins.
Text is at least 34 units high and buttons at least 120. Edit this script, not the JSON.

    tools/minigames/make_scenes.py [OUT_DIR]     (default: content/scenes)
"""
import os
import sys

# The palette and the scene vocabulary are the HUD's (tools/hud).
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "hud"))
from flat_sprites import (DEEP, GOLD, GREEN, GREY, NAVY, ORANGE, RED, TEAL,  # noqa: E402
                          WHITE)
from scene_objects import (PANEL_BORDER, PILL_BORDER, Scene, at, button, fill,  # noqa: E402
                           image, ref, text)

DIM = "#0B1626C0"

# The puzzle's colour schemes 0 to 3 (the field's colour table) and a piece's pitch.
TILE = 70
PIECES = [
    # (template name, shape rows top first as 3-character strings, colour scheme)
    ("PuzzlePiece_Single", ["...", ".#.", "..."], 3),
    ("PuzzlePiece_Bar2", ["...", "##.", "..."], 1),
    ("PuzzlePiece_Bar3", ["...", "###", "..."], 0),
    ("PuzzlePiece_Column3", [".#.", ".#.", ".#."], 2),
    ("PuzzlePiece_Square", ["##.", "##.", "..."], 3),
    ("PuzzlePiece_Corner", ["##.", "#..", "..."], 1),
    ("PuzzlePiece_L", ["#..", "#..", "##."], 0),
    ("PuzzlePiece_T", ["###", ".#.", "..."], 2),
    ("PuzzlePiece_S", [".##", "##.", "..."], 1),
    ("PuzzlePiece_BigCorner", ["###", "#..", "#.."], 0),
]


class Builder:
    """One minigame scene: the chrome around the play area that the game fills."""

    def __init__(self, title, background, tutorial, controller=None, duration=60, bgm=1):
        self.s = Scene()
        self.title = title
        fields = {
            "GameDuration": duration, "bgmIndex": bgm,
            "scoreText": ref("scoreValue"), "timeText": ref("timeValue"),
            "pauseButton": ref("pauseButton"), "resumeButton": ref("resumeButton"),
            "popupStart": ref("startPanel"), "startButton": ref("startButton"),
            "popupGameOver": ref("gameOverPanel"), "popupScoreText": ref("finalScore"),
            "popupCoinText": ref("finalCoins"), "popupExitButton": ref("exitButton"),
            "popupPause": ref("pausePanel"), "soundButton": ref("soundSwitch"),
            "musicButton": ref("musicSwitch"), "pauseQuitButton": ref("quitButton"),
            "TutorialImage": ref("tutorialPage"), "NextTut": ref("tutorialNext"),
            "PrevTut": ref("tutorialPrev"), "TutorialSprites": tutorial,
            "soundSpriteOn": "hud_switch_on", "soundSpriteOff": "hud_switch_off",
            "musicSpriteOn": "hud_switch_on", "musicSpriteOff": "hud_switch_off",
            "retryButton": ref("retryButton")}
        components = [
            {"type": "Canvas", "fields": {"referenceResolution": [1920, 1080],
                                          "matchWidthOrHeight": 1, "sortingOrder": 10}},
            {"type": "Minigame", "id": "minigame", "fields": fields}]
        if controller:
            components.append(controller)
        self.s.add("root", None, fill(), components, name="Minigame")
        self.s.add("background", "root", fill(), [image(background, raycast=True)])
        self.top_bar()
        self.s.add("playArea", "root", fill(0, 0, 150, 0), name="PlayArea")

    # --- small widgets ---------------------------------------------------------------------
    def label(self, oid, parent, rect, value, size, **kw):
        return self.s.add(oid, parent, rect, [text(value, size, **kw)])

    def icon(self, oid, parent, rect, sprite, color=WHITE):
        return self.s.add(oid, parent, rect, [image(sprite, color, aspect=True)])

    def card(self, oid, parent, rect, color=WHITE):
        return self.s.add(oid, parent, rect, [image("hud_panel", color, PANEL_BORDER,
                                                    raycast=True)])

    def push_button(self, oid, parent, rect, caption, color=TEAL, icon_sprite=None,
                    size=40, text_color=WHITE):
        self.s.add(oid, parent, rect, [image("hud_button", color, PANEL_BORDER, raycast=True,
                                             scale=0.8), button()])
        if icon_sprite:
            self.icon(oid + "Icon", oid, at((0, 0.5), (30, 4), (64, 64), pivot=(0, 0.5)),
                      icon_sprite, text_color)
            self.label(oid + "Label", oid, fill(104, 24, 0, 8), caption, size, color=text_color,
                       bold=True, align="MiddleLeft", wrap=False)
        else:
            self.label(oid + "Label", oid, fill(16, 16, 0, 8), caption, size, color=text_color,
                       bold=True, wrap=False)
        return oid

    def round_button(self, oid, parent, rect, sprite, color=NAVY, glyph=WHITE):
        self.s.add(oid, parent, rect, [image("hud_pill", color, PILL_BORDER, raycast=True),
                                       button()])
        self.icon(oid + "Glyph", oid, fill(26, 26, 26, 26), sprite, glyph)
        return oid

    def chip(self, oid, rect, sprite, value, icon_color=WHITE):
        self.s.add(oid, "topBar", rect, [image("hud_pill", "#142A45E6", PILL_BORDER,
                                               raycast=True, scale=1.2)])
        self.icon(oid + "Icon", oid, at((0, 0.5), (26, 0), (64, 64), pivot=(0, 0.5)), sprite,
                  icon_color)
        self.label(oid.replace("Chip", "Value"), oid, fill(104, 28, 0, 4), value, 52,
                   color=WHITE, bold=True, align="MiddleLeft", wrap=False)

    def window(self, oid, size, title, color=NAVY, active=False):
        """A panel over a dim backdrop that blocks the game; the panel opens vertically."""
        self.s.add(oid, "root", fill(scale=None if active else (1, 0, 1)),
                   [image(None, DIM, raycast=True)], active=active)
        card = self.card(oid + "Card", oid, at((0.5, 0.5), (0, 0), size))
        self.s.add(oid + "Title", card, {"anchorMin": [0, 1], "anchorMax": [1, 1],
                                         "pivot": [0.5, 1], "anchoredPosition": [0, 0],
                                         "sizeDelta": [0, 120]},
                   [image("hud_panel_top", color, PANEL_BORDER)])
        self.label(oid + "TitleText", oid + "Title", fill(40, 40, 0, 0), title, 52, color=WHITE,
                   bold=True)
        return card

    def switch_row(self, oid, parent, y, caption):
        self.label(oid + "Caption", parent, at((0.5, 1), (-150, y), (360, 100)), caption, 44,
                   bold=True, align="MiddleLeft")
        self.s.add(oid, parent, at((0.5, 1), (170, y), (190, 96)),
                   [image("hud_switch_on", WHITE, raycast=True, aspect=True), button()])

    # --- the chrome ------------------------------------------------------------------------
    def top_bar(self):
        s = self.s
        s.add("topBar", "root", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                                 "anchoredPosition": [0, 0], "sizeDelta": [0, 150]},
              name="TopBar")
        s.add("titleChip", "topBar", at((0, 1), (28, -24), (560, 104), pivot=(0, 1)),
              [image("hud_pill", NAVY, PILL_BORDER, scale=1.2)])
        self.label("titleText", "titleChip", fill(36, 36, 0, 4), self.title, 46, color=WHITE,
                   bold=True, wrap=False)
        self.chip("timeChip", at((0.5, 1), (-190, -24), (300, 104)), "hud_icon_clock", "0")
        self.chip("scoreChip", at((0.5, 1), (190, -24), (380, 104)), "mg_icon_star", "0", GOLD)
        self.round_button("pauseButton", "topBar", at((1, 1), (-28, -18), (120, 120),
                                                       pivot=(1, 1)), "mg_icon_pause", ORANGE)

    def panels(self, start_hint):
        s = self.s
        # Start panel with the tutorial pages: shown when the scene opens.
        card = self.window("startPanel", (1320, 960), self.title, active=True)
        s.add("tutorialFrame", card, at((0.5, 1), (0, -150), (1024, 576), pivot=(0.5, 1)),
              [image("hud_panel", "#D5DCE6", PANEL_BORDER)])
        s.add("tutorialPage", "tutorialFrame", fill(12, 12, 12, 12),
              [image(None, WHITE, aspect=True)])
        self.round_button("tutorialPrev", card, at((0, 1), (24, -380), (110, 110),
                                                   pivot=(0, 0.5)), "hud_icon_prev", NAVY)
        self.round_button("tutorialNext", card, at((1, 1), (-24, -380), (110, 110),
                                                   pivot=(1, 0.5)), "hud_icon_next", NAVY)
        self.label("startHint", card, at((0.5, 0), (0, 180), (1200, 70)), start_hint, 38,
                   color=GREY)
        self.push_button("startButton", card, at((0.5, 0), (0, 36), (460, 130), pivot=(0.5, 0)),
                         "Mulai", GREEN, "mg_icon_play", 48)

        # Pause panel.
        card = self.window("pausePanel", (820, 840), "Jeda")
        self.switch_row("soundSwitch", card, -190, "Suara")
        self.switch_row("musicSwitch", card, -300, "Musik")
        self.push_button("resumeButton", card, at((0.5, 0), (0, 190), (520, 130),
                                                  pivot=(0.5, 0)), "Lanjut", GREEN,
                         "mg_icon_play", 46)
        self.push_button("quitButton", card, at((0.5, 0), (0, 40), (520, 130), pivot=(0.5, 0)),
                         "Keluar", RED, "mg_icon_exit", 46)

        # Game-over panel: the score, the coins, retry and exit.
        card = self.window("gameOverPanel", (900, 780), "Permainan Selesai", TEAL)
        self.label("finalScoreCaption", card, at((0.5, 1), (0, -160), (700, 60)), "Skor", 44,
                   color=GREY, bold=True)
        self.label("finalScore", card, at((0.5, 1), (0, -250), (700, 120)), "0", 104,
                   color=NAVY, bold=True, wrap=False)
        s.add("finalCoinsPill", card, at((0.5, 1), (0, -400), (420, 110)),
              [image("hud_pill", "#FFF4D6", PILL_BORDER)])
        self.icon("finalCoinsIcon", "finalCoinsPill", at((0, 0.5), (30, 0), (72, 72),
                                                         pivot=(0, 0.5)), "hud_icon_coin")
        self.label("finalCoins", "finalCoinsPill", fill(120, 30, 0, 4), "+0", 60,
                   color="#B7791F", bold=True, align="MiddleLeft", wrap=False)
        self.push_button("retryButton", card, at((0.5, 0), (-200, 48), (360, 130),
                                                 pivot=(0.5, 0)), "Main Lagi", GREEN,
                         "mg_icon_retry", 42)
        self.push_button("exitButton", card, at((0.5, 0), (200, 48), (360, 130), pivot=(0.5, 0)),
                         "Keluar", RED, "mg_icon_exit", 42)

    def write(self, path):
        self.s.write(path)


# --- The block puzzle (Minigame_ZEL_1) ---------------------------------------------------------
def puzzle_scene():
    b = Builder("Susun Blok", "mg_puzzle_bg",
                ["mg_tut_puzzle_1", "mg_tut_puzzle_2", "mg_tut_puzzle_3"], duration=120)
    s = b.s
    # The field: 10 x 10 tiles of 70 units, shown 1.25 times larger.
    # The side card goes first: the offered piece is drawn over it.
    s.add("nextCard", "playArea", at((0.5, 0.5), (560, 70), (560, 600)),
          [image("hud_panel", "#142A45B0", PANEL_BORDER)])
    b.label("nextCaption", "nextCard", at((0.5, 1), (0, -24), (520, 70), pivot=(0.5, 1)),
            "Seret balok ini", 42, color=WHITE, bold=True)
    s.add("board", "playArea", at((0.5, 0.5), (-300, 0), (TILE * 10, TILE * 10),
                                  scale=(1.15, 1.15, 1)), name="Board")
    s.add("boardFrame", "board", fill(-22, -22, -22, -22),
          [image("hud_panel", DEEP, PANEL_BORDER, raycast=True, scale=0.6)])
    grid = {"type": "GridLayoutGroup", "fields": {"cellSize": [TILE, TILE],
                                                  "constraint": "FixedColumnCount",
                                                  "constraintCount": 10}}
    s.add("fieldBackdrop", "board", fill(), [grid])
    for i in range(100):
        s.add(f"slot{i}", "fieldBackdrop", at((0, 1), (0, 0), (TILE, TILE)),
              [image("mg_tile", "#FFFFFF1C")])
    tiles = []
    s.add("field", "board", fill(), [dict(grid, id="fieldGrid")], name="Field")
    for i in range(100):
        tiles.append(s.add(f"tile{i}", "field", at((0, 1), (0, 0), (TILE, TILE)),
                           [image("mg_tile", "#00000000"),
                            {"type": "PuzzleFieldTile", "fields": {"TileNumber": i}}]))
    # Pieces live under the field's top-left corner (rows grow downwards).
    s.add("pieceParent", "board", fill(), name="PieceParent")
    s.add("spawnPoint", "pieceParent", at((0, 1), (TILE * 10 + 340, -TILE * 5 + 10), (10, 10),
                                          pivot=(0.5, 0.5)), name="SpawnPoint")
    b.push_button("refreshButton", "playArea", at((0.5, 0.5), (560, -340), (440, 130)),
                  "Ganti (-30)", ORANGE, "mg_icon_refresh", 42)
    s.objects[0]["components"].append({"type": "PuzzleField", "fields": {
        "MinigameComponent": ref("minigame"), "fieldSize": 10,
        "puzzlePieceParent": ref("pieceParent"),
        "puzzlePieceSpawnPosTransform": ref("spawnPoint"), "scoreReduction": 30,
        "fieldObjects": [ref(t) for t in tiles], "fieldContainer": ref("fieldGrid"),
        "PuzzlePieceTemplates": [name for name, _, _ in PIECES],
        "refreshButton": ref("refreshButton")}})
    b.panels("Seret balok ke papan. Penuhi baris atau kolom!")
    return b


def piece_template(name, rows, scheme):
    """A piece: a 3 x 3 box of 70-unit squares around its centre, with one sensor per square."""
    s = Scene()
    s.add("piece", None, at((0, 1), (0, 0), (TILE * 3, TILE * 3), pivot=(0.5, 0.5)),
          [image(None, "#00000000", raycast=True), {"type": "UIObjectPanner"},
           {"type": "PuzzlePiece", "fields": {
               "Pieces": [], "TileIdentity": [], "colorId": scheme}}], name="Piece")
    sensors = []
    identity = []
    for r, row in enumerate(rows):
        bits = 0
        for c, cell in enumerate(row):
            if cell == "#":
                bits |= 1 << (2 - c)
                oid = s.add(f"square{r}{c}", "piece",
                            at((0.5, 0.5), ((c - 1) * TILE, (1 - r) * TILE), (TILE, TILE)),
                            [image("mg_tile", WHITE, raycast=True),
                             {"type": "FieldTileSensor"}])
                sensors.append(ref(oid))
        identity.append(bits)
    fields = s.objects[0]["components"][2]["fields"]
    fields["Pieces"] = sensors
    fields["TileIdentity"] = identity
    return s


# --- The totem stack (Minigame_ZEL_5) ----------------------------------------------------------
def totem_scene():
    blocks = ["mg_block_container_red", "mg_block_container_blue", "mg_block_container_green",
              "mg_block_container_orange", "mg_block_crate", "mg_block_barrels"]
    slots = [f"slot{c}_{n}" for c in range(3) for n in range(5)]
    controller = {"type": "TotemStackGame", "fields": {
        "TotemZone": [ref(o) for o in slots], "LeftTotemButton": ref("columnButton0"),
        "MidTotemButton": ref("columnButton1"), "RightTotemButton": ref("columnButton2"),
        "incorrectBg": ref("incorrectBg"), "incorrectIcon": ref("incorrectIcon"),
        "containerSprites": blocks}}
    b = Builder("Tumpuk Totem", "mg_totem_bg",
                ["mg_tut_totem_1", "mg_tut_totem_2", "mg_tut_totem_3"], controller, duration=90)
    s = b.s
    for c in range(3):
        x = (c - 1) * 440
        # The stacks stand on the quay's edge in the background picture.
        col = s.add(f"column{c}", "playArea", at((0.5, 0), (x, 286), (300, 5 * 124),
                                                 pivot=(0.5, 0)))
        for n in range(5):
            s.add(f"slot{c}_{n}", col, at((0.5, 0), (0, n * 124), (264, 118), pivot=(0.5, 0)),
                  [image(None, "#80808080")], active=False)
        b.push_button(f"columnButton{c}", "playArea", at((0.5, 0), (x, 50), (300, 150),
                                                          pivot=(0.5, 0)),
                      "Tumpuk", [ORANGE, TEAL, GREEN][c], "mg_icon_drop", 44)
    s.add("incorrectBg", "playArea", fill(), [image(None, "#E0554A55")], active=False)
    s.add("incorrectIcon", "incorrectBg", at((0.5, 0.5), (0, 80), (320, 320)),
          [image("mg_icon_wrong", WHITE, aspect=True)])
    b.panels("Ketuk tombol kolom sampai setiap garis abu-abu terisi pas")
    return b


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content", "scenes")
    template_dir = os.path.join(os.path.dirname(out_dir), "templates")
    os.makedirs(out_dir, exist_ok=True)
    os.makedirs(template_dir, exist_ok=True)
    puzzle_scene().write(os.path.join(out_dir, "Minigame_ZEL_1.scene.json"))
    totem_scene().write(os.path.join(out_dir, "Minigame_ZEL_5.scene.json"))
    for name, rows, scheme in PIECES:
        piece_template(name, rows, scheme).write(os.path.join(template_dir,
                                                              name + ".template.json"))
    print(f"scenes in {out_dir}, {len(PIECES)} piece templates in {template_dir}")


if __name__ == "__main__":
    main()
