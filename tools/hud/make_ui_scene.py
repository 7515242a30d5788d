#!/usr/bin/env python3
"""Writes the user-interface scene, content/scenes/UIScene.scene.json.

The layout is made for a 1920 x 1080 landscape screen and scales with the screen's height, so
a wider phone gets more room at the sides; everything is anchored to the edge it belongs to.
Text is at least 28 units high (about 1.7 mm on a 6-inch phone) and buttons at least 110.

Three canvases: "HUD" (order 0: the bars, then the object "DialogueRoot" where the dialogue
panel belongs, then the windows, the interaction window and the reports), "Popups" (20) and
"LoadingScreen" (30). Edit this script, not the JSON it writes.

    tools/hud/make_ui_scene.py [OUT_FILE]
"""
import json
import os
import sys

# The palette and the scene vocabulary are shared with the minigames' scene scripts (DEEP
# is for the sign-in scenes' script, which takes the palette from here).
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from flat_sprites import (DEEP, GOLD, GREEN, GREY, INK, LIGHT, NAVY, ORANGE, RED,  # noqa: E402
                          TEAL, WHITE)
from scene_objects import (PANEL_BORDER, PILL_BORDER, Scene, at, button, fill,  # noqa: E402
                           image, ref, text)

TRACK = "#D5DCE6"
DIM = "#0B1626B8"

# The five value categories of the play preset, in category order (K, L, M, P, R), with the
# display names the writers gave them in the stats preset.
PRESET = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "content",
                      "presets", "ValueCategories.stats.json")
with open(PRESET, encoding="utf-8") as preset_file:
    CATEGORY_NAMES = [c["DisplayName"] for c in json.load(preset_file)["StatsList"]]
CATEGORIES = list(zip(CATEGORY_NAMES, [TEAL, ORANGE, "#3D8FC6", GREEN, RED]))

S = Scene()


def label(oid, parent, rect, value, size, **kw):
    return S.add(oid, parent, rect, [text(value, size, **kw)])


def card(oid, parent, rect, color=WHITE, sprite="hud_panel", active=True, scale=1):
    return S.add(oid, parent, rect, [image(sprite, color, PANEL_BORDER, raycast=True,
                                           scale=scale)], active)


def icon(oid, parent, rect, sprite, color=WHITE):
    return S.add(oid, parent, rect, [image(sprite, color, aspect=True)])


def push_button(oid, parent, rect, caption, color=TEAL, text_color=WHITE, size=36,
                sprite="hud_button", icon_sprite=None, icon_color=None, active=True):
    """A rounded button with a caption (and an icon before it)."""
    S.add(oid, parent, rect, [image(sprite, color, PANEL_BORDER, raycast=True, scale=0.8),
                              button()], active)
    if icon_sprite:
        icon(oid + "Icon", oid, at((0, 0.5), (28, 4), (56, 56)), icon_sprite,
             icon_color or text_color)
        label(oid + "Label", oid, fill(92, 20, 0, 8), caption, size, color=text_color,
              bold=True, align="MiddleLeft", wrap=False)
    else:
        label(oid + "Label", oid, fill(16, 16, 0, 8), caption, size, color=text_color, bold=True,
              wrap=False)
    return oid


def round_button(oid, parent, rect, sprite, color=NAVY, glyph=WHITE, active=True):
    S.add(oid, parent, rect, [image("hud_pill", color, PILL_BORDER, raycast=True), button()],
          active)
    icon(oid + "Glyph", oid, fill(22, 22, 22, 22), sprite, glyph)
    return oid


def bar(oid, parent, rect, fill_color, value=0, max_value=100, interactable=False, knob=False):
    """A pill-shaped bar: a Slider whose fill grows from the left (with a knob to drag)."""
    fields = {"minValue": 0, "maxValue": max_value, "value": value,
              "interactable": interactable, "fillRect": ref(oid + "Fill"),
              "colors": {"normal": WHITE, "pressed": WHITE, "disabled": WHITE}}
    if knob:
        fields["handleRect"] = ref(oid + "Knob")
    S.add(oid, parent, rect, [
        image("hud_pill", TRACK, PILL_BORDER, raycast=interactable, scale=0.5),
        {"type": "Slider", "fields": fields}])
    S.add(oid + "Fill", oid, fill(), [image("hud_pill", fill_color, PILL_BORDER, scale=0.5)])
    if knob:
        S.add(oid + "Knob", oid, {"anchorMin": [1, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
                                  "anchoredPosition": [0, 0], "sizeDelta": [72, 32]},
              [image("hud_knob", WHITE, aspect=True)])
    return oid


def window_title(oid, parent, title, close_id=None, width=None):
    """A title band at the top of a window, with a close button at its right."""
    S.add(oid, parent, {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                        "anchoredPosition": [0, 0], "sizeDelta": [0, 120]},
          [image("hud_panel_top", NAVY, PANEL_BORDER, scale=1)])
    label(oid + "Text", oid, fill(48, 140, 0, 0), title, 46, color=WHITE, bold=True,
          align="MiddleLeft")
    if close_id:
        round_button(close_id, oid, at((1, 0.5), (-24, 0), (88, 88)), "hud_icon_close", RED)


# --- The HUD canvas ---------------------------------------------------------------------------
S.add("hud", None, fill(), [
    {"type": "Canvas", "fields": {"referenceResolution": [1920, 1080], "matchWidthOrHeight": 1,
                                  "sortingOrder": 0}},
    {"type": "UIManager", "fields": {
        "ButtonRecenter": ref("recenter"), "TextCoin": ref("coinValue"),
        "LocationText": ref("locationValue"), "TextStamina": ref("clockValue"),
        "TextTimeLimit": ref("dayValue"),
        "TextParams": [ref(f"stat{k}Percent") for k in range(5)],
        "BarParams": [ref(f"stat{k}Bar") for k in range(5)],
        "UIPopup": ref("popup"), "WindowContainer": ref("windows"),
        "TopPanel": ref("topPanel"), "BottomPanel": ref("bottomPanel"),
        "_UIConfirm": ref("interaction"), "ResultPopup": ref("dayReport")}},
    {"type": "ZelUIManager", "fields": {
        "pirlaPanel": ref("statusPanel"), "pirlaButton": ref("statusButton"),
        "pirlaSpriteOn": "hud_tab_on", "pirlaSpriteOff": "hud_tab_off",
        "settingPanel": ref("settingPanel"), "tutorialPanel": ref("tutorialPanel"),
        "visionMissionPanel": ref("visionPanel"), "instructionPanel": ref("instruction"),
        "closeVisMisPanel": ref("visionClose"), "settingButton": ref("settingButton"),
        "soundButton": ref("soundSwitch"), "musicButton": ref("musicSwitch"),
        "tutorialButton": ref("tutorialButton"), "tutorialCloseBtn": ref("tutorialClose"),
        "logoutButton": ref("logoutButton"),
        "settingSpriteOn": "hud_tab_on", "settingSpriteOff": "hud_tab_off",
        "soundSpriteOn": "hud_switch_on", "soundSpriteOff": "hud_switch_off",
        "musicSpriteOn": "hud_switch_on", "musicSpriteOff": "hud_switch_off",
        "uiTransport": ref("transportRoot"), "mapButton": ref("mapButton"),
        "mapButtonOn": "hud_tab_on", "mapButtonOff": "hud_tab_off"}}], name="HUD")

# Top bar: day, clock and location chips at the left, the coins at the right.
S.add("topPanel", "hud", {"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
                          "anchoredPosition": [0, 0], "sizeDelta": [0, 150]}, name="TopPanel")


def chip(oid, x, width, sprite, value, anchor=(0, 1), icon_color=WHITE, pivot=None):
    S.add(oid, "topPanel", at(anchor, (x, -24), (width, 104), pivot=pivot),
          [image("hud_pill", "#142A45E6", PILL_BORDER, raycast=True, scale=1.2)])
    icon(oid + "Icon", oid, at((0, 0.5), (26, 0), (60, 60), pivot=(0, 0.5)), sprite, icon_color)
    label(oid.replace("Chip", "Value"), oid, fill(100, 26, 0, 4), value, 44, color=WHITE,
          bold=True, align="MiddleLeft", wrap=False)


# Wide enough for "Hari-30", "17:05" and six-figure coins.
chip("dayChip", 28, 290, "hud_icon_calendar", "Hari-1")
chip("clockChip", 334, 230, "hud_icon_clock", "08:00")
chip("locationChip", 580, 400, "hud_icon_pin", "Kantor", icon_color=ORANGE)
chip("coinChip", -28, 320, "hud_icon_coin", "0", anchor=(1, 1), pivot=(1, 1))

# Bottom bar: the shell's buttons on a rounded tray.
S.add("bottomPanel", "hud", {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0],
                             "anchoredPosition": [0, 20], "sizeDelta": [1180, 156]},
      [image("hud_panel", "#142A45E6", PANEL_BORDER, raycast=True, scale=1.4)],
      name="BottomPanel")
for i, (oid, caption, sprite) in enumerate([
        ("statusButton", "Nilai", "hud_icon_status"), ("mapButton", "Peta", "hud_icon_map"),
        ("tutorialButton", "Tutorial", "hud_icon_tutorial"),
        ("settingButton", "Pengaturan", "hud_icon_settings")]):
    width = [230, 230, 290, 350][i]
    x = [22, 266, 510, 814][i]
    # The icons keep the navy of the tray whatever the face.
    push_button(oid, "bottomPanel", at((0, 0.5), (x, 0), (width, 116), pivot=(0, 0.5)), caption,
                WHITE, GREY, 36, "hud_tab_off", sprite, NAVY)

# Re-centre button at the lower right.
round_button("recenter", "hud", at((1, 0), (-36, 36), (136, 136)), "hud_icon_recenter", TEAL)
S.objects[-2]["name"] = "ButtonRecenter"

# Instruction banner under the top bar.
S.add("instruction", "hud", at((0.5, 1), (0, -170), (900, 96), pivot=(0.5, 1)),
      [image("hud_pill", ORANGE, PILL_BORDER, scale=1.2)], active=False)
label("instructionText", "instruction", fill(40, 40, 0, 4),
      "Ketuk seorang tokoh untuk mulai bicara", 38, color=WHITE, bold=True)

# Where the dialogue panel goes: above the bars, below the windows.
S.add("dialogueRoot", "hud", fill(), name="DialogueRoot")
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "dialogue"))
import dialogue_panel  # noqa: E402  (drawn by its own script, tools/dialogue)
dialogue_panel.build(sys.modules[__name__], "dialogueRoot")

# --- Windows ------------------------------------------------------------------------------------
S.add("windows", "hud", fill(), name="Windows")

# Value-status panel: the five categories with their bars, at the left under the top bar.
card("statusPanel", "windows", at((0, 1), (28, -160), (640, 720)), active=False)
S.objects[-1]["transform"]["scale"] = [1, 0, 1]
window_title("statusTitle", "statusPanel", "Nilai Kamu")
for k, (name, colour) in enumerate(CATEGORIES):
    row = S.add(f"stat{k}", "statusPanel", at((0, 1), (40, -150 - k * 112), (560, 100)))
    label(f"stat{k}Name", row, at((0, 1), (0, 0), (380, 50)), name, 36, bold=True,
          align="MiddleLeft")
    label(f"stat{k}Percent", row, at((1, 1), (0, 0), (180, 50)), "0,0% ", 36, color=GREY,
          bold=True, align="MiddleRight", wrap=False)
    bar(f"stat{k}Bar", row, at((0, 0), (0, 8), (560, 34)), colour)

# Settings: sound and music switches with their volumes, and the log-out.
card("settingPanel", "windows", at((0.5, 0.5), (0, 13), (820, 700)), active=False)
S.objects[-1]["transform"]["scale"] = [1, 0, 1]
S.objects[-1]["components"].append({"type": "UIVolumeSettings", "fields": {
    "musicSlider": ref("musicVolume"), "soundSlider": ref("soundVolume")}})
window_title("settingTitle", "settingPanel", "Pengaturan")
for i, (key, caption) in enumerate([("sound", "Efek Suara"), ("music", "Musik")]):
    top = -170 - i * 190
    icon(f"{key}Icon", "settingPanel", at((0, 1), (56, top - 7), (56, 56)), f"hud_icon_{key}",
         NAVY)
    label(f"{key}Caption", "settingPanel", at((0, 1), (132, top), (400, 70)), caption, 40,
          bold=True, align="MiddleLeft")
    S.add(f"{key}Switch", "settingPanel", at((1, 1), (-56, top), (160, 80), pivot=(1, 1)),
          [image("hud_switch_on", WHITE, raycast=True, aspect=True), button()])
    bar(f"{key}Volume", "settingPanel", at((0, 1), (76, top - 100), (668, 40)), TEAL, 1, 1,
        interactable=True, knob=True)
push_button("logoutButton", "settingPanel", at((0.5, 0), (0, 48), (460, 120), pivot=(0.5, 0)),
            "Keluar Akun", RED, WHITE, 40, icon_sprite="hud_icon_logout")

# Trip window: the port with one button per map, and its confirmation.
S.add("transportRoot", "windows", fill())
card("transportPanel", "transportRoot", at((0.5, 0.5), (0, 13), (1500, 740)), active=False)
S.objects[-1]["transform"]["scale"] = [1, 0, 1]
window_title("transportTitle", "transportPanel", "Peta Pelabuhan", "transportClose")
# The picture keeps the port map's aspect, so the buttons sit on the places they name.
MAP_RECT = at((0.5, 0), (0, 36), (1040, 589), pivot=(0.5, 0))
S.add("transportMap", "transportPanel", MAP_RECT, [image("hud_port_map", WHITE)], active=False)
S.add("transportSelection", "transportPanel", MAP_RECT, active=False)
destinations = [("transportOffice", "Kantor", (0.15, 0.5)),
                ("transportDocks", "Dermaga", (0.7, 0.42))]
for oid, caption, anchor in destinations:
    push_button(oid, "transportSelection", at(anchor, (0, 0), (300, 116), pivot=(0.5, 0.5)),
                caption, WHITE, WHITE, 40, "hud_tab_on", "hud_icon_pin")
    # The current map's face says it is not a choice; it needs no fading on top.
    next(o for o in S.objects if o["id"] == oid)["components"][1]["fields"]["colors"][
        "disabled"] = WHITE
S.add("transportConfirm", "transportPanel", fill(), [image(None, DIM, raycast=True)],
      active=False)
card("transportConfirmBox", "transportConfirm", at((0.5, 0.5), (0, 0), (1000, 640)))
S.add("transportPreview", "transportConfirmBox", at((0.5, 1), (0, -40), (480, 300),
                                                    pivot=(0.5, 1)),
      [image("hud_preview_docks", WHITE, aspect=True)])
label("transportQuestion", "transportConfirmBox", at((0.5, 1), (0, -356), (900, 64),
                                                      pivot=(0.5, 1)),
      "Pindah ke area?", 44, bold=True, rich=True)
label("transportCost", "transportConfirmBox", at((0.5, 1), (0, -424), (900, 50), pivot=(0.5, 1)),
      "Aksi ini akan memakan waktu 20 menit.", 34, color=GREY)
push_button("transportCancel", "transportConfirmBox", at((0.5, 0), (-200, 40), (340, 116),
                                                          pivot=(0.5, 0)), "Batal", LIGHT, INK)
push_button("transportOk", "transportConfirmBox", at((0.5, 0), (200, 40), (340, 116),
                                                      pivot=(0.5, 0)), "Pindah", TEAL)
S.objects[S.objects.index(next(o for o in S.objects if o["id"] == "transportRoot"))][
    "components"] = [{"type": "UITransport", "fields": {
        "panel": ref("transportPanel"), "_mapPanel": ref("transportMap"),
        "_selectionPanel": ref("transportSelection"), "closeButton": ref("transportClose"),
        "transportButtons": [ref("transportOffice"), ref("transportDocks")],
        "targetSceneNames": ["Map-Office", "Map-Docks1"],
        "targetPreviewSprite": ["hud_preview_office", "hud_preview_docks"],
        "targetDestinationNames": ["Kantor", "Dermaga"],
        "confirmPanel": ref("transportConfirm"), "confirmOKButton": ref("transportOk"),
        "confirmCloseButton": ref("transportCancel"),
        "confirmDescriptionText": ref("transportQuestion"),
        "extraConfirmDescriptionText": ref("transportCost"), "mapPreview": ref("transportPreview"),
        "locationTargetSprite": "hud_tab_on", "locationCurrentSprite": "hud_tab_current"}}]


def viewer(oid, title, close_id, picture_rect):
    card(oid, "windows", at((0.5, 0.5), (0, 13), (1400, 740)), active=False)
    S.objects[-1]["transform"]["scale"] = [1, 0, 1]
    window_title(oid + "Title", oid, title, close_id)
    S.add(oid + "Picture", oid, picture_rect, [image(None, WHITE, aspect=True)])
    round_button(oid + "Prev", oid, at((0, 0), (40, 40), (120, 120)), "hud_icon_prev", TEAL)
    round_button(oid + "Next", oid, at((1, 0), (-40, 40), (120, 120)), "hud_icon_next", TEAL)


viewer("tutorialPanel", "Cara Bermain", "tutorialClose", fill(180, 180, 140, 30))
S.objects[next(i for i, o in enumerate(S.objects) if o["id"] == "tutorialPanel")][
    "components"].append({"type": "TutorialManager", "fields": {
        "NextBtn": ref("tutorialPanelNext"), "PrevBtn": ref("tutorialPanelPrev"),
        "TutorialImage": ref("tutorialPanelPicture"),
        "TutorialSprites": ["hud_tutorial_walk", "hud_tutorial_pan", "hud_tutorial_zoom",
                            "hud_tutorial_talk", "hud_tutorial_assist", "hud_tutorial_trip"]}})

VISION_PAGES = [
    ("hud_visi", "<b>Visi</b>\nMenjadi pengelola pelabuhan terdepan yang menghubungkan "
                 "Nusantara dengan dunia: aman, tepat waktu dan ramah lingkungan."),
    ("hud_misi", "<b>Misi</b>\n1. Melayani kapal dan barang dengan cepat dan jujur.\n"
                 "2. Bekerja sama dengan pelanggan, mitra dan warga sekitar.\n"
                 "3. Mengembangkan pegawai yang kompeten dan peduli keselamatan."),
    ("hud_nilai", "<b>Nilai Kami</b>\n" + ", ".join(CATEGORY_NAMES[:-1]) + " dan "
                  + CATEGORY_NAMES[-1] + ": lima nilai yang dinilai dalam setiap percakapanmu."),
]
viewer("visionPanel", "Visi & Misi", "visionClose", at((0, 1), (170, -170), (600, 400)))
label("visionDesc", "visionPanel", at((1, 1), (-160, -170), (440, 540), pivot=(1, 1)),
      VISION_PAGES[0][1], 36, align="UpperLeft", rich=True)
S.objects[next(i for i, o in enumerate(S.objects) if o["id"] == "visionPanel")][
    "components"].append({"type": "VisionMissionManager", "fields": {
        "NextBtn": ref("visionPanelNext"), "PrevBtn": ref("visionPanelPrev"),
        "ImageRef": ref("visionPanelPicture"), "Desc": ref("visionDesc"),
        "DescList": [d for _, d in VISION_PAGES], "ImageSprites": [s for s, _ in VISION_PAGES]}})

# Interaction window: who the player is about to talk to.
S.add("interaction", "hud", fill(), [image(None, DIM, raycast=True)], active=False,
      name="InteractionWindow")
card("interactionBox", "interaction", at((0.5, 0.5), (0, 0), (1100, 600)))
S.objects[-1]["transform"]["scale"] = [1, 0, 1]
card("interactionPortraitFrame", "interactionBox", at((0, 0.5), (48, 30), (340, 420),
                                                      pivot=(0, 0.5)), LIGHT, "hud_card")
S.add("interactionPortrait", "interactionPortraitFrame", fill(16, 16, 16, 24),
      [image("hud_portrait_placeholder", WHITE, aspect=True)])
label("interactionName", "interactionBox", at((0, 1), (430, -56), (620, 70)), "", 52,
      bold=True, align="MiddleLeft", wrap=False)
label("interactionDescription", "interactionBox", at((0, 1), (430, -140), (620, 260)), "", 36,
      color=GREY, align="UpperLeft")
push_button("interactionCancel", "interactionBox", at((0, 0), (430, 48), (290, 116)), "Batal",
            LIGHT, INK)
push_button("interactionConfirm", "interactionBox", at((0, 0), (750, 48), (300, 116)), "Bicara",
            TEAL, icon_sprite="hud_icon_chat")
S.objects[next(i for i, o in enumerate(S.objects) if o["id"] == "interaction")][
    "components"].append({"type": "UIConfirmInteraction", "fields": {
        "panel": ref("interaction"), "windowObject": ref("interactionBox"),
        "targetIllust": ref("interactionPortrait"), "buttonConfirm": ref("interactionConfirm"),
        "buttonCancel": ref("interactionCancel"), "TargetName": ref("interactionName"),
        "TargetDescription": ref("interactionDescription")}})

# Day report.
S.add("dayReport", "hud", fill(), [
    {"type": "UIDayReport", "fields": {"ConfirmButton": ref("dayReportConfirm"),
                                       "panel": ref("dayReportPanel")}},
    {"type": "ZELResultScreenHandler", "fields": {
        "txt_dayNum": ref("dayReportDay"), "txt_coinObtained": ref("dayReportCoinsValue"),
        "txt_npcIntimacy": ref("dayReportIntimacyValue"),
        "txt_answeredQuestion": ref("dayReportAnsweredValue"), "txt_quote": ref("dayReportQuote"),
        "sliders": [ref(f"report{k}Bar") for k in range(5)],
        "percentTexts": [ref(f"report{k}Percent") for k in range(5)]}}], name="DayReport")
S.add("dayReportPanel", "dayReport", fill(), [image(None, DIM, raycast=True)], active=False)
S.objects[-1]["transform"]["scale"] = [1, 0, 1]
card("dayReportBox", "dayReportPanel", at((0.5, 0.5), (0, 0), (1400, 920)))
window_title("dayReportTitle", "dayReportBox", "Laporan Harian")
label("dayReportDay", "dayReportTitle", at((1, 0.5), (-48, 0), (300, 80), pivot=(1, 0.5)),
      "Hari 1", 46, color=GOLD, bold=True, align="MiddleRight", wrap=False)
for i, (key, caption, sprite, colour) in enumerate([
        ("Coins", "Koin didapat", "hud_icon_coin", WHITE),
        ("Intimacy", "Keakraban", "hud_icon_heart", RED),
        ("Answered", "Percakapan", "hud_icon_chat", TEAL)]):
    box = card(f"dayReport{key}", "dayReportBox", at((0, 1), (48 + i * 444, -150), (416, 170)),
               LIGHT, "hud_card")
    icon(f"dayReport{key}Icon", box, at((0, 0.5), (28, 6), (96, 96), pivot=(0, 0.5)), sprite,
         colour)
    label(f"dayReport{key}Caption", box, at((0, 1), (140, -26), (260, 44)), caption, 30,
          color=GREY, align="MiddleLeft", wrap=False)
    label(f"dayReport{key}Value", box, at((0, 0), (140, 30), (260, 70)), "0", 56, bold=True,
          align="MiddleLeft", wrap=False)
for k, (name, colour) in enumerate(CATEGORIES):
    top = -330 - k * 72
    label(f"report{k}Name", "dayReportBox", at((0, 1), (60, top), (330, 64)), name, 36,
          bold=True, align="MiddleLeft", wrap=False)
    bar(f"report{k}Bar", "dayReportBox", at((0, 1), (400, top - 14), (740, 36)), colour)
    label(f"report{k}Percent", "dayReportBox", at((1, 1), (-60, top), (180, 64), pivot=(1, 1)),
          "0,0% ", 36, color=GREY, bold=True, align="MiddleRight", wrap=False)
label("dayReportQuote", "dayReportBox", at((0.5, 0), (0, 164), (1200, 60), pivot=(0.5, 0)),
      "Ayo tetap semangat", 38, color=TEAL, bold=True)
push_button("dayReportConfirm", "dayReportBox", at((0.5, 0), (0, 36), (420, 116), pivot=(0.5, 0)),
            "Lanjut", TEAL, icon_sprite="hud_icon_next")

# Weekly report: no part of the game opens it yet.
S.add("weeklyReport", "hud", fill(), name="WeeklyReport")
card("weeklyPanel", "weeklyReport", at((0.5, 0.5), (0, 0), (1100, 760)), active=False)
S.objects[-1]["transform"]["scale"] = [1, 0, 1]
window_title("weeklyTitle", "weeklyPanel", "Laporan Mingguan")
label("weeklyWeek", "weeklyPanel", at((0.5, 1), (0, -160), (1000, 60), pivot=(0.5, 1)), "", 40,
      bold=True)
push_button("weeklyOk", "weeklyPanel", at((0.5, 0), (0, 44), (340, 116), pivot=(0.5, 0)), "OK")
S.objects[next(i for i, o in enumerate(S.objects) if o["id"] == "weeklyReport")][
    "components"] = [{"type": "UIWeeklyReport", "fields": {
        "panel": ref("weeklyPanel"), "weekText": ref("weeklyWeek"), "okButton": ref("weeklyOk")}}]

# --- Popups canvas: above every window ----------------------------------------------------------
S.add("popups", None, fill(), [
    {"type": "Canvas", "fields": {"referenceResolution": [1920, 1080], "matchWidthOrHeight": 1,
                                  "sortingOrder": 20}},
    {"type": "UIGeneralController", "fields": {"_uiPopup": ref("popup"),
                                               "_uiPopupConfirm": ref("popupConfirm")}}],
      name="Popups")


def popup(oid, kind, buttons):
    S.add(oid, "popups", fill(), name=kind)
    S.add(oid + "Panel", oid, fill(), [image(None, DIM, raycast=True)])
    card(oid + "Box", oid + "Panel", at((0.5, 0.5), (0, 0), (1000, 520)))
    # the messages colour names (the portal's destination in green)
    label(oid + "Text", oid + "Box", fill(64, 64, 56, 200), "", 40, bold=True, rich=True)
    fields = {"panel": ref(oid + "Panel"), "text": ref(oid + "Text")}
    for bid, caption, colour, ink, x, field in buttons:
        push_button(bid, oid + "Box", at((0.5, 0), (x, 48), (340, 116), pivot=(0.5, 0)),
                    caption, colour, ink)
        fields[field] = ref(bid)
    S.objects[next(i for i, o in enumerate(S.objects) if o["id"] == oid)]["components"] = [
        {"type": kind, "fields": fields}]


popup("popup", "UIPopup", [("popupOk", "OK", TEAL, WHITE, 0, "okButton")])
popup("popupConfirm", "UIPopupConfirm", [
    ("popupConfirmCancel", "Batal", LIGHT, INK, -200, "cancelButton"),
    ("popupConfirmOk", "Ya", TEAL, WHITE, 200, "okButton")])

# --- Loading canvas: over everything ------------------------------------------------------------
S.add("loading", None, fill(), [
    {"type": "Canvas", "fields": {"referenceResolution": [1920, 1080], "matchWidthOrHeight": 1,
                                  "sortingOrder": 30}},
    {"type": "UILoadingScreen", "fields": {
        "DefaultObject": ref("loadingDefault"), "ScrollingBG": ref("loadingScroll"),
        "TopObjects": [ref("loadingWeek"), ref("loadingDay")]}}], name="LoadingScreen")
S.add("loadingDefault", "loading", fill(), [image("hud_loading_default", WHITE, raycast=True)],
      active=False)
label("loadingDefaultTitle", "loadingDefault", at((0.5, 0.5), (0, 200), (1200, 140)),
      "DERMAGA", 120, color=WHITE, bold=True)
label("loadingDefaultText", "loadingDefault", at((0.5, 0), (0, 90), (1200, 70), pivot=(0.5, 0)),
      "Memuat...", 44, color="#BFE3F5", bold=True)
S.add("loadingScroll", "loading", fill(), [image("hud_loading_bg", WHITE, raycast=True)],
      active=False)


def cover(oid, picture, title, line):
    S.add(oid, "loading", fill(), active=False)
    card(oid + "Frame", oid, at((0.5, 0.5), (0, 90), (1080, 640)), WHITE)
    S.add(oid + "Picture", oid + "Frame", fill(20, 20, 20, 20),
          [image(picture, WHITE, aspect=True)])
    label(oid + "Title", oid, at((0.5, 0), (0, 170), (1600, 90), pivot=(0.5, 0)), title, 64,
          color=WHITE, bold=True)
    label(oid + "Text", oid, at((0.5, 0), (0, 100), (1600, 60), pivot=(0.5, 0)), line, 40,
          color="#BFE3F5")


cover("loadingWeek", "hud_cover_week", "Satu minggu kerja selesai!",
      "Selamat beristirahat. Minggu baru segera dimulai.")
cover("loadingDay", "hud_cover_day", "Hari kerja berikutnya",
      "Bersiaplah, kantor sudah menunggumu.")


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content", "scenes",
                                                             "UIScene.scene.json")
    os.makedirs(os.path.dirname(out), exist_ok=True)
    S.write(out)
    print(f"{len(S.objects)} objects in {out}")


if __name__ == "__main__":
    main()
