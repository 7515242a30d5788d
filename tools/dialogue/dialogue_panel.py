"""The dialogue panel of the user-interface scene, built into tools/hud/make_ui_scene.py.

Laid out on the 1920 x 1080 reference of the HUD canvas (scaled with the screen's height):
the line box along the bottom with the speaker's name plate on its upper edge, three portrait
slots standing on the box, the choices in a column above it (five at most), the category
header at the upper left with the intimacy bar under it, and the assists at the upper right
with the coin balance and the price of each. Text is at least 30 units high.
"""

ASSISTS = [("Eliminate", "Hapus satu jawaban salah", 300),
           ("Retry", "Kesempatan kedua", 200),
           ("Ask", "Tunjukkan jawaban benar", 500)]

BOX_HEIGHT = 288
BOX_BOTTOM = 24
CHOICE_HEIGHT = 100
CHOICE_GAP = 10
COLUMN_BOTTOM = 70  # above the line box, clear of the name plate on its edge
COLUMN = (100, 1140)  # left edge and width of the choice column


def build(ui, parent):
    S, at, fill, ref = ui.S, ui.at, ui.fill, ui.ref
    label, card, icon, image, push_button, bar = (ui.label, ui.card, ui.icon, ui.image,
                                                   ui.push_button, ui.bar)
    box_top = BOX_BOTTOM + BOX_HEIGHT

    runner = S.add("dlgRunner", parent, fill(), name="DialogueManager")
    panel = S.add("dlgPanel", parent, fill(), [image(None, "#0B162633", raycast=True)],
                  active=False, name="DialoguePanel")

    # Portraits stand on the line box: left, centre, right.
    for oid, anchor, x in [("dlgLeft", (0, 0), 40), ("dlgCenter", (0.5, 0), 0),
                           ("dlgRight", (1, 0), -40)]:
        S.add(oid, panel, at(anchor, (x, box_top - 12), (540, 560), pivot=(anchor[0], 0)),
              [image(None, ui.WHITE, aspect=True)], active=False,
              name=oid.replace("dlg", "Portrait"))

    # Header: the conversation's category.
    header = S.add("dlgHeader", panel, at((0, 1), (40, -28), (600, 104)),
                   [image("hud_pill", "#142A45E6", ui.PILL_BORDER, scale=1.2)], name="Header")
    icon("dlgCategoryIcon", header, at((0, 0.5), (14, 0), (80, 80), pivot=(0, 0.5)), "K_logo")
    label("dlgCategoryText", header, fill(110, 28, 0, 4), "Kepatuhan Prosedur", 38, color=ui.WHITE,
          bold=True, align="MiddleLeft", wrap=False)
    # Intimacy with the character, under the header.
    intimacy = S.add("dlgIntimacy", panel, at((0, 1), (40, -146), (520, 56)), active=False,
                     name="Intimacy")
    icon("dlgIntimacyIcon", intimacy, at((0, 0.5), (0, 0), (52, 52), pivot=(0, 0.5)),
         "hud_icon_heart", ui.RED)
    bar("dlgIntimacyBar", intimacy, at((0, 0.5), (68, 0), (440, 30), pivot=(0, 0.5)), ui.RED, 0,
        100)

    # The line box with the name plate on its upper edge and the continue indicator.
    box = S.add("dlgBox", panel, {"anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                                  "anchoredPosition": [0, BOX_BOTTOM],
                                  "sizeDelta": [-80, BOX_HEIGHT]},
                [image("hud_panel", ui.WHITE, ui.PANEL_BORDER, raycast=True)], name="LineBox")
    label("dlgText", box, fill(60, 150, 58, 30), "", 42, align="UpperLeft", rich=True)
    S.objects[-1]["name"] = "DialogueText"
    S.add("dlgContinue", box, at((1, 0), (-36, 28), (92, 92), pivot=(1, 0)),
          [image("hud_pill", ui.TEAL, ui.PILL_BORDER, raycast=True), ui.button()],
          name="Continue")
    icon("dlgContinueGlyph", "dlgContinue", fill(22, 22, 22, 22), "hud_icon_next", ui.WHITE)
    plate = S.add("dlgNamePlate", box, at((0, 1), (56, 50), (520, 88), pivot=(0, 1)),
                  [image("hud_pill", ui.NAVY, ui.PILL_BORDER, scale=1.0)], active=False,
                  name="NamePlate")
    label("dlgName", plate, fill(36, 36, 0, 4), "", 42, color=ui.WHITE, bold=True, wrap=False)
    S.objects[-1]["name"] = "SpeakerName"

    # Choices: a column above the line box, the first at the top.
    left, width = COLUMN
    column_height = 5 * CHOICE_HEIGHT + 4 * CHOICE_GAP
    def column(oid, name):
        """A column above the line box whose shown buttons stack up from its bottom, the
        first on top, so that two answers sit as close to the line as five."""
        return S.add(oid, panel, at((0, 0), (left, box_top + COLUMN_BOTTOM), (width, column_height),
                                    pivot=(0, 0)),
                     [{"type": "GridLayoutGroup", "fields": {
                         "cellSize": [width, CHOICE_HEIGHT], "spacing": [0, CHOICE_GAP],
                         "startCorner": "UpperLeft", "startAxis": "Horizontal",
                         "childAlignment": "LowerLeft", "constraint": "FixedColumnCount",
                         "constraintCount": 1}}], name=name)

    choices = column("dlgChoices", "Choices")
    S.objects[-1]["active"] = False
    for i in range(5):
        oid = f"dlgChoice{i}"
        S.add(oid, choices, at((0, 1), (0, 0), (width, CHOICE_HEIGHT)),
              [image("hud_button", ui.WHITE, ui.PANEL_BORDER, raycast=True, scale=0.8),
               ui.button()], active=False, name=f"Choice{i}")
        label(oid + "Text", oid, fill(32, 32, 6, 12), "", 30, align="MiddleLeft")

    # Special options: offers with a price, where the choices would be. The runner shows and
    # hides each button; they need no container of their own.
    specials = column("dlgSpecials", "SpecialOptions")
    for i in range(4):
        oid = f"dlgSpecial{i}"
        S.add(oid, specials, at((0, 1), (0, 0), (width, CHOICE_HEIGHT)),
              [image("hud_button", ui.GOLD, ui.PANEL_BORDER, raycast=True, scale=0.8),
               ui.button(),
               {"type": "SpecialDialogueOption", "fields": {
                   "optionText": ref(oid + "Text"), "pricetext": ref(oid + "Price")}}],
              active=False, name=f"Special{i}")
        label(oid + "Text", oid, fill(36, 300, 8, 14), "", 34, bold=True, align="MiddleLeft")
        icon(oid + "Coin", oid, at((1, 0.5), (-236, 0), (52, 52), pivot=(1, 0.5)),
             "hud_icon_coin")
        label(oid + "Price", oid, at((1, 0.5), (-32, 0), (200, 70), pivot=(1, 0.5)), "", 34,
              bold=True, align="MiddleRight", wrap=False)

    # Assists: the button that opens them, and the panel with the balance and the prices.
    push_button("dlgAssist", panel, at((1, 1), (-40, -28), (330, 110), pivot=(1, 1)), "Bantuan",
                ui.ORANGE, icon_sprite="hud_icon_tutorial", size=40)
    assist = card("dlgAssistPanel", panel, at((1, 1), (-40, -156), (600, 600), pivot=(1, 1)),
                  active=False)
    S.objects[-1]["name"] = "AssistPanel"
    label("dlgAssistTitle", assist, at((0, 1), (36, -24), (260, 64)), "Koin Anda", 34,
          color=ui.GREY, bold=True, align="MiddleLeft", wrap=False)
    icon("dlgCoinIcon", assist, at((1, 1), (-200, -30), (52, 52), pivot=(1, 1)), "hud_icon_coin")
    label("dlgCoins", assist, at((1, 1), (-36, -24), (156, 64), pivot=(1, 1)), "0", 40,
          bold=True, align="MiddleRight", wrap=False)
    for i, (key, caption, cost) in enumerate(ASSISTS):
        oid = f"dlgAssist{key}"
        S.add(oid, assist, at((0, 1), (28, -112 - i * 156), (544, 140)),
              [image("hud_button", ui.TEAL, ui.PANEL_BORDER, raycast=True, scale=0.8),
               ui.button()], name=f"Assist{key}")
        label(oid + "Label", oid, fill(28, 28, 14, 62), caption, 32, color=ui.WHITE, bold=True,
              align="MiddleLeft", wrap=False)
        icon(oid + "Coin", oid, at((0, 0), (28, 20), (44, 44)), "hud_icon_coin")
        label(oid + "Cost", oid, at((0, 0), (82, 16), (300, 52)), f"{cost} koin", 32,
              color="#FFF3C4", bold=True, align="MiddleLeft", wrap=False)

    S.objects[next(i for i, o in enumerate(S.objects) if o["id"] == runner)]["components"] = [{
        "type": "DialogueManager", "fields": {
            "containerPanel": ref(panel), "nameTextObject": ref(plate),
            "choicePanel": ref(choices), "topPanel": ref(header),
            "icon": ref("dlgCategoryIcon"), "iconTypeText": ref("dlgCategoryText"),
            "coinText": ref("dlgCoins"), "intimacyBar": ref("dlgIntimacyBar"),
            "dialogueText": ref("dlgText"), "nameText": ref("dlgName"),
            "continueButton": ref("dlgContinue"),
            "optionButtons": [ref(f"dlgChoice{i}") for i in range(5)],
                        "specialOptionButtons": [ref(f"dlgSpecial{i}") for i in range(4)],
            "assistPanel": ref(assist), "primaryAssistButton": ref("dlgAssist"),
            "helpButtonEliminate": ref("dlgAssistEliminate"),
            "helpButtonRetry": ref("dlgAssistRetry"), "helpButtonAsk": ref("dlgAssistAsk"),
            "firstAssistCost": ASSISTS[0][2], "secondAssistCost": ASSISTS[1][2],
            "thirdAssistCost": ASSISTS[2][2],
            "leftCharacter": ref("dlgLeft"), "rightCharacter": ref("dlgRight"),
            "centerCharacter": ref("dlgCenter"), "textDelay": 0.02}}]
