#!/usr/bin/env python3
"""Writes the two start-up scenes, content/scenes/SplashScreen.scene.json and TitleScene.scene.json.

Laid out for a 1920 x 1080 landscape screen and scaled with the screen's height, with the
HUD's sprites and widget shapes (tools/hud/make_ui_scene.py), so the sign-in looks like the
game it opens.

    tools/login/make_start_scenes.py [OUT_FOLDER]
"""
import json
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.dirname(os.path.abspath(__file__))),
                                "hud"))
import make_ui_scene as hud  # noqa: E402  (the HUD's layout helpers)
from make_ui_scene import at, fill, image, ref, text  # noqa: E402

NAVY, DEEP, TEAL, WHITE, INK, GREY, LIGHT, RED, DIM = (
    hud.NAVY, hud.DEEP, hud.TEAL, hud.WHITE, hud.INK, hud.GREY, hud.LIGHT, hud.RED, hud.DIM)


def canvas(order):
    return {"type": "Canvas", "fields": {"referenceResolution": [1920, 1080],
                                         "matchWidthOrHeight": 1, "sortingOrder": order}}


def popups(parent):
    """A message popup and a question popup, as the HUD's."""
    def popup(oid, kind, buttons):
        hud.S.add(oid, parent, fill(), name=kind)
        hud.S.add(oid + "Panel", oid, fill(), [image(None, DIM, raycast=True)])
        hud.card(oid + "Box", oid + "Panel", at((0.5, 0.5), (0, 0), (1000, 520)))
        hud.label(oid + "Text", oid + "Box", fill(64, 64, 56, 200), "", 40, bold=True)
        fields = {"panel": ref(oid + "Panel"), "text": ref(oid + "Text")}
        for bid, caption, colour, ink, x, field in buttons:
            hud.push_button(bid, oid + "Box", at((0.5, 0), (x, 48), (340, 116), pivot=(0.5, 0)),
                            caption, colour, ink)
            fields[field] = ref(bid)
        hud.S.objects[next(i for i, o in enumerate(hud.S.objects) if o["id"] == oid)][
            "components"] = [{"type": kind, "fields": fields}]
    popup("popup", "UIPopup", [("popupOk", "OK", TEAL, WHITE, 0, "okButton")])
    return popup


def session(scene):
    """The session component exists from the first scene on, so every save reaches the server."""
    scene.add("session", None, fill(), [{"type": "ZELServerManager"}, {"type": "LRSQueueSystem"}],
              name="ServerManager")


def splash():
    hud.S = S = hud.Scene()
    session(S)
    S.add("splash", None, fill(), [canvas(0), {"type": "SplashScreenManager", "fields": {
        "StatsPreset": "ValueCategories", "popup": ref("popup"), "holdSeconds": 0.3}}],
          name="Splash")
    S.add("splashBackground", "splash", fill(), [image(None, DEEP)])
    S.add("splashLogo", "splash", at((0.5, 0.5), (0, 90), (1250, 300)),
          [image("title_logo", aspect=True),
           {"type": "SelfTweener", "fields": {"TweenMode": "UP_AND_DOWN", "interval": 0.8}}])
    hud.label("splashLine", "splash", at((0.5, 0.5), (0, -150), (1400, 80)),
              "Permainan asesmen pegawai pelabuhan", 48, color="#BFE3F5", bold=True)
    hud.label("splashLoading", "splash", at((0.5, 0), (0, 90), (1200, 60), pivot=(0.5, 0)),
              "Memuat...", 40, color="#8FB3D1")
    S.add("splashPopups", None, fill(), [canvas(20)], name="Popups")
    popups("splashPopups")
    return S


def field(oid, parent, y, placeholder, content_type, limit):
    """A labelled one-line input: a light box, the text and a grey placeholder."""
    S = hud.S
    S.add(oid, parent, at((0.5, 1), (0, y), (720, 110), pivot=(0.5, 1)), [
        image("hud_pill", LIGHT, hud.PILL_BORDER, raycast=True),
        {"type": "InputField", "fields": {
            "contentType": content_type, "characterLimit": limit,
            "textComponent": ref(oid + "Text"), "placeholder": ref(oid + "Placeholder")}}])
    hud.label(oid + "Placeholder", oid, fill(44, 44, 0, 0), placeholder, 40, color="#8A8FA3",
              align="MiddleLeft", wrap=False)
    hud.label(oid + "Text", oid, fill(44, 44, 0, 0), "", 44, color=INK, align="MiddleLeft",
              wrap=False)


def title():
    hud.S = S = hud.Scene()
    session(S)
    S.add("title", None, fill(), [canvas(0), {"type": "LoginManager", "fields": {
        "_loginPanel": ref("loginPanel"), "_usernamePanel": ref("numberPanel"),
        "_passwordPanel": ref("passwordPanel"), "_tapAnywhereButton": ref("tapToStart"),
        "_usernameButton": ref("numberNext"), "_passwordButton": ref("passwordLogin"),
        "_usernameField": ref("numberField"), "_passwordField": ref("passwordField"),
        "_passwordVisibilityButton": ref("passwordShow"),
        "_passwordVisibilityText": ref("passwordShowLabel"), "_backButton": ref("passwordBack"),
        "_loadingIndicator": ref("loading"), "_errorText": ref("loginError")}}], name="Title")
    S.add("titleBackground", "title", fill(), [image("title_background")])
    S.add("titleLogo", "title", at((0.5, 1), (0, -60), (1000, 240), pivot=(0.5, 1)),
          [image("title_logo", aspect=True)])

    # The whole screen is the start button; its prompt sits low on a dark band.
    S.add("tapToStart", "title", fill(), [image(None, "#00000000", raycast=True), hud.button()],
          name="TapToStart")
    S.add("tapBand", "tapToStart", at((0.5, 0), (0, 70), (900, 110), pivot=(0.5, 0)),
          [image("hud_pill", "#142A45D0", hud.PILL_BORDER)])
    hud.label("tapPrompt", "tapBand", fill(30, 30, 0, 6), "Ketuk layar untuk mulai", 48,
              color=WHITE, bold=True, wrap=False)
    S.objects[-1]["components"].append(
        {"type": "SelfTweener", "fields": {"TweenMode": "UP_AND_DOWN", "interval": 0.9}})

    # The login form: a card with the employee-number panel, then the password panel.
    S.add("loginPanel", "title", fill(), [image(None, "#0B162680", raycast=True)], active=False,
          name="LoginPanel")
    hud.card("loginCard", "loginPanel", at((0.5, 0.5), (0, -70), (960, 580)))
    hud.label("loginHeading", "loginCard", at((0.5, 1), (0, -40), (860, 70), pivot=(0.5, 1)),
              "Masuk ke Dermaga", 52, color=NAVY, bold=True)

    S.add("numberPanel", "loginCard", fill(), name="NumberPanel")
    hud.label("numberCaption", "numberPanel", at((0.5, 1), (0, -140), (720, 56), pivot=(0.5, 1)),
              "Nomor pegawai", 38, color=GREY, align="MiddleLeft", bold=True)
    field("numberField", "numberPanel", -200, "Contoh: 1000001", "IntegerNumber", 12)
    hud.push_button("numberNext", "numberPanel",
                    at((0.5, 0), (0, 130), (420, 116), pivot=(0.5, 0)), "Lanjut")

    S.add("passwordPanel", "loginCard", fill(), active=False, name="PasswordPanel")
    hud.label("passwordCaption", "passwordPanel",
              at((0.5, 1), (0, -140), (720, 56), pivot=(0.5, 1)), "Password", 38, color=GREY,
              align="MiddleLeft", bold=True)
    field("passwordField", "passwordPanel", -200, "Minimal 4 karakter", "Password", 64)
    # The show/hide switch sits inside the field's right end.
    S.objects[next(i for i, o in enumerate(S.objects) if o["id"] == "passwordFieldText")][
        "transform"].update(fill(44, 250, 0, 0))
    S.objects[next(i for i, o in enumerate(S.objects) if o["id"] == "passwordFieldPlaceholder")][
        "transform"].update(fill(44, 250, 0, 0))
    hud.push_button("passwordShow", "passwordField",
                    at((1, 0.5), (-14, 0), (230, 84), pivot=(1, 0.5)), "Tampilkan", NAVY,
                    size=32)
    hud.push_button("passwordBack", "passwordPanel",
                    at((0.5, 0), (-200, 130), (300, 116), pivot=(0.5, 0)), "Kembali", LIGHT, INK)
    hud.push_button("passwordLogin", "passwordPanel",
                    at((0.5, 0), (170, 130), (380, 116), pivot=(0.5, 0)), "Masuk")

    hud.label("loginError", "loginCard", at((0.5, 0), (0, 40), (880, 70), pivot=(0.5, 0)), "",
              34, color=RED, bold=True)

    # Shown while the server is asked: over the form, below the popups.
    S.add("loading", "title", at((0.5, 0), (0, 40), (760, 100), pivot=(0.5, 0)),
          [image("hud_pill", NAVY, hud.PILL_BORDER, raycast=True)], active=False, name="Loading")
    hud.label("loadingText", "loading", fill(30, 30, 0, 6), "Menghubungi server...", 44,
              color=WHITE, bold=True, wrap=False)

    S.add("titlePopups", None, fill(), [canvas(20), {"type": "UIGeneralController", "fields": {
        "_uiPopup": ref("popup"), "_uiPopupConfirm": ref("popupConfirm")}}], name="Popups")
    make = popups("titlePopups")
    make("popupConfirm", "UIPopupConfirm", [
        ("popupConfirmCancel", "Batal", LIGHT, INK, -200, "cancelButton"),
        ("popupConfirmOk", "Ya", TEAL, WHITE, 200, "okButton")])
    return S


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(root, "content", "scenes")
    os.makedirs(out, exist_ok=True)
    for name, build in (("SplashScreen", splash), ("TitleScene", title)):
        scene = build()
        path = os.path.join(out, name + ".scene.json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(scene.json(), f, ensure_ascii=False, indent=1)
            f.write("\n")
        print(f"{len(scene.objects)} objects in {path}")


if __name__ == "__main__":
    main()
