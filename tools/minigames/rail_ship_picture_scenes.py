#!/usr/bin/env python3
"""Writes the scenes and templates of the train-routing (Minigame_ZEL_2), magnet-ship
(Minigame_ZEL_3) and find-the-difference (Minigame_ZEL_4) minigames: each scene is named by
its minigame id, and its levels, maps, trains, ships and effects are templates. Edit this
script, not the JSON it writes. The run controller's chrome (top bar, start, pause and
game-over panels) comes from make_scenes.py, shared with the other minigames.

    tools/minigames/rail_ship_picture_scenes.py [CONTENT_DIR]     (default: content)
"""
import math
import os
import sys

from make_scenes import (NAVY, PANEL_BORDER, WHITE, Builder, Scene, at, button, fill, image,
                         ref, text)
import picture_sets  # noqa: E402  (after make_scenes, which puts tools/hud on the path)

RUN_SECONDS = 120


def centre(pos=(0, 0), size=(100, 100), rotation=None):
    """A rectangle centred `pos` from its parent's centre (level and map pieces)."""
    r = at((0.5, 0.5), pos, size)
    if rotation:
        r["rotation"] = [0, 0, rotation]
    return r


def label(s, oid, parent, rect, value, size, **kw):
    return s.add(oid, parent, rect, [text(value, size, **kw)])


def attach(s, oid, component):
    """Adds a component to an object made earlier."""
    next(o for o in s.objects if o["id"] == oid).setdefault("components", []).append(component)


def write(scene, path):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    scene.write(path)

# --- Train routing ---------------------------------------------------------------------------
STATION_COLOURS = {"RED": ("#E0554A", "MERAH"), "GREEN": ("#4CB86B", "HIJAU"),
                   "BLUE": ("#3D7DD8", "BIRU"), "YELLOW": ("#F2C94C", "KUNING")}
# Direction codes of a junction's lanes, clockwise from left, and the junction variant of each.
DIRECTIONS = ["left", "top", "right", "bottom"]
VARIANTS = {"left": "LEFT", "top": "TOP", "right": "RIGHT", "bottom": "BOTTOM"}
FLAGS = {"left": "variantLeft", "top": "variantTop", "right": "variantRight",
         "bottom": "variantBot"}
CROSSBAR = [180, 90, 0, 270]  # the switch arrow's angle for each direction code

# Each level: the depot (trains leave it heading left), then nodes by id: a switch ("switch",
# position, {direction: next}), a plain bend ("bend", position, {direction: next}) or a
# station ("station", position, colour).
TRAIN_LEVELS = {
    "TrainLevel_Timur": {
        "depot": (820, 300), "first": "j1", "colours": ["RED", "GREEN", "BLUE", "YELLOW"],
        "nodes": {
            "j1": ("switch", (300, 300), {"left": "j2", "bottom": "j3"}),
            "j2": ("switch", (-300, 300), {"left": "red", "bottom": "green"}),
            "j3": ("switch", (300, -100), {"left": "blue", "bottom": "yellow"}),
            "red": ("station", (-780, 300), "RED"),
            "green": ("station", (-300, 40), "GREEN"),
            "blue": ("station", (-60, -100), "BLUE"),
            "yellow": ("station", (300, -360), "YELLOW"),
        }},
    "TrainLevel_PetiKemas": {
        "depot": (820, 0), "first": "j1", "colours": ["RED", "GREEN", "BLUE", "YELLOW"],
        "nodes": {
            "j1": ("switch", (400, 0), {"top": "c1", "left": "j2", "bottom": "yellow"}),
            "c1": ("bend", (400, 330), {"left": "red"}),
            "j2": ("switch", (-150, 0), {"left": "blue", "bottom": "c2"}),
            "c2": ("bend", (-150, -340), {"left": "green"}),
            "red": ("station", (-120, 330), "RED"),
            "blue": ("station", (-780, 0), "BLUE"),
            "green": ("station", (-700, -340), "GREEN"),
            "yellow": ("station", (400, -360), "YELLOW"),
        }},
    "TrainLevel_Stasiun": {
        "depot": (820, -300), "first": "j1", "colours": ["RED", "GREEN", "BLUE", "YELLOW"],
        "nodes": {
            "j1": ("switch", (450, -300), {"left": "j2", "top": "j3"}),
            "j2": ("switch", (0, -300), {"left": "yellow", "top": "blue"}),
            "j3": ("switch", (450, 200), {"left": "j4", "right": "green"}),
            "j4": ("switch", (-350, 200), {"left": "red", "bottom": "green2"}),
            "yellow": ("station", (-780, -300), "YELLOW"),
            "blue": ("station", (0, 20), "BLUE"),
            "green": ("station", (800, 200), "GREEN"),
            "red": ("station", (-780, 200), "RED"),
            "green2": ("station", (-350, -110), "GREEN"),
        }},
}


def heading(a, b):
    return math.degrees(math.atan2(b[1] - a[1], b[0] - a[0])) % 360


def rail(s, oid, parent, a, b):
    length = math.hypot(b[0] - a[0], b[1] - a[1])
    mid = ((a[0] + b[0]) / 2, (a[1] + b[1]) / 2)
    s.add(oid, parent, centre(mid, (length + 40, 48), heading(a, b)),
          [image("mg_train_track", WHITE)])


def train_level(name, level):
    s = Scene()
    s.add("level", None, fill(), name=name)
    nodes = level["nodes"]
    position = {nid: node[1] for nid, node in nodes.items()}
    position["depot"] = level["depot"]
    edges = [("depot", level["first"])]
    for nid, node in nodes.items():
        if node[0] != "station":
            edges += [(nid, nxt) for nxt in node[2].values()]
    incoming = {b: a for a, b in edges}
    for i, (a, b) in enumerate(edges):
        rail(s, f"rail{i}", "level", position[a], position[b])
    for nid, node in nodes.items():
        kind, pos = node[0], node[1]
        into = heading(position[incoming[nid]], pos)
        if kind == "station":
            colour, caption = STATION_COLOURS[node[2]]
            s.add(nid, "level", centre(pos, (190, 172)), [
                image("mg_train_station", colour, aspect=True),
                {"type": "Station", "fields": {"stationType": node[2],
                                               "RotationToThisPlace": into}}], name=nid)
            # On the station's wall, so a station at the screen's edge keeps its name.
            label(s, nid + "Name", nid, at((0.5, 0), (0, 4), (200, 46), (0.5, 0)), caption, 32,
                  color=NAVY, bold=True, wrap=False)
            continue
        lanes = [d for d in DIRECTIONS if d in node[2]]
        fields = {"currentVariant": VARIANTS[lanes[0]],
                  "nextStations": [ref(node[2][d]) for d in lanes],
                  "RotationToThisJunct": into}
        for d in lanes[1:]:
            fields[FLAGS[d]] = True
        if kind == "bend":
            s.add(nid, "level", centre(pos, (60, 60)), [
                image("mg_train_node", WHITE, aspect=True),
                {"type": "Junction", "fields": fields}], name=nid)
            continue
        fields["crossBarRotation"] = CROSSBAR
        fields["Crossbar"] = ref(nid + "Arrow")
        s.add(nid, "level", centre(pos, (170, 170)), [
            image("mg_train_node", WHITE, raycast=True, aspect=True), button(),
            {"type": "TwoWayJunction", "fields": fields}], name=nid)
        s.add(nid + "Arrow", nid, centre((0, 0), (130, 130),
                                          CROSSBAR[DIRECTIONS.index(lanes[0])]),
              [image("mg_train_switch", WHITE, aspect=True)])
    s.add("depot", "level", centre(level["depot"], (200, 200)), [
        image("mg_train_depot", WHITE, aspect=True),
        {"type": "TrainSpawner", "fields": {"train": "TrainCar",
                                            "nextStation": ref(level["first"]),
                                            "availableStation": level["colours"],
                                            "TrainLimit": 60}}], name="Depot")
    return s


def train_car():
    s = Scene()
    s.add("train", None, centre((0, 0), (190, 74)), [
        {"type": "Train", "fields": {"colors": [c for c, _ in STATION_COLOURS.values()],
                                     "_container": ref("wagon"), "Head": ref("loco")}}],
          name="Train")
    s.add("wagon", "train", centre((-46, 0), (96, 70)), [image("mg_train_wagon", WHITE)])
    s.add("loco", "train", centre((48, 0), (100, 70)), [image("mg_train_loco", WHITE)])
    return s


def effect(sprite, size=150):
    s = Scene()
    s.add("effect", None, centre((0, 0), (size, size)), [
        image(sprite, WHITE, aspect=True), {"type": "PopAndVanish"}], name="Effect")
    return s


def train_scene():
    controller = {"type": "TrainManager", "fields": {
        "Levels": list(TRAIN_LEVELS), "trainSpeed": 190, "minTimeSpawn": 3.5,
        "maxTimeSpawn": 6, "EffectParent": ref("effects"), "CorrectEffect": "MgFxCorrect",
        "IncorrectEffect": "MgFxWrong", "GamePanel": ref("playArea"),
        "minigameComponent": ref("minigame")}}
    b = Builder("Atur Jalur Kereta", "mg_train_field", ["mg_tut_train_1", "mg_tut_train_2"],
                controller, RUN_SECONDS)
    b.s.add("effects", "root", fill(0, 0, 150, 0))
    b.panels("Ketuk wesel agar kereta sampai di stasiun sewarna")
    return b.s


# --- Magnet ship -------------------------------------------------------------------------------
# Each map: ship starts (position, heading), magnets, coins, rocks (position, radius), piers
# (position, size) and the parking zone (position, size), in the ships' space.
SHIP_MAPS = {
    "ShipMap_Teluk": {
        "starts": [((-800, -300), 0), ((-800, 250), 0)],
        "magnets": [(-500, 300), (0, 340), (420, -320), (700, 20), (-260, -340), (120, 40)],
        "coins": [(-420, -180), (-250, 200), (260, -250), (520, 160), (-40, -150)],
        "rocks": [((-120, 120), 70), ((330, 240), 60), ((-560, 40), 55)],
        "piers": [((260, -60), (60, 300))],
        "parking": ((720, 300), (280, 220)),
    },
    "ShipMap_Sibuk": {
        "starts": [((-800, 0), 0)],
        "magnets": [(-560, 330), (-560, -330), (0, 0), (420, 340), (420, -340), (780, 0)],
        "coins": [(-300, 250), (-300, -250), (200, 320), (200, -320), (600, 0)],
        "rocks": [((-250, 0), 80), ((620, 260), 50)],
        "piers": [((200, 100), (60, 300)), ((200, -100), (60, 300))],
        "parking": ((740, -300), (260, 220)),
    },
    "ShipMap_Karang": {
        "starts": [((0, -380), 90)],
        "magnets": [(-700, -300), (-300, 340), (300, 340), (700, -300), (0, -60)],
        "coins": [(-480, 0), (480, 0), (0, 250), (-200, -250), (220, -250)],
        "rocks": [((-260, 80), 60), ((260, 80), 60), ((0, 120), 50), ((620, 160), 70)],
        "piers": [((-560, -150), (320, 60))],
        "parking": ((-740, 300), (260, 220)),
    },
}
PLAY_AREA = (1840, 900)


def trigger_box(size):
    return {"type": "BoxCollider2D", "fields": {"size": list(size), "isTrigger": True}}


def ship_map(name, m):
    s = Scene()
    s.add("map", None, fill(), name=name)
    s.add("edge", "map", centre((0, 0), PLAY_AREA), [
        image("hud_panel", "#FFFFFF30", PANEL_BORDER), trigger_box(PLAY_AREA)],
          tag="MagneticShip_MapEdge", name="PlayArea")
    ppos, psize = m["parking"]
    s.add("parking", "map", centre(ppos, psize), [
        image("mg_ship_parking", "#7CFC9A", PANEL_BORDER), trigger_box(psize)],
          tag="MagneticShip_ParkingZone", name="Parkir")
    label(s, "parkingMark", "parking", fill(), "P", 110, color=WHITE, bold=True)
    for i, (pos, radius) in enumerate(m["rocks"]):
        s.add(f"rock{i}", "map", centre(pos, (radius * 2.2, radius * 2.2)), [
            image("mg_ship_rock", WHITE, aspect=True),
            {"type": "CircleCollider2D", "fields": {"radius": radius}}],
              tag="MagneticShip_Obstacle")
    for i, (pos, size) in enumerate(m["piers"]):
        s.add(f"pier{i}", "map", centre(pos, size), [
            image("mg_ship_pier", WHITE, {"left": 14, "right": 14, "top": 14, "bottom": 14}),
            {"type": "BoxCollider2D", "fields": {"size": list(size)}}],
              tag="MagneticShip_Obstacle")
    for i, pos in enumerate(m["coins"]):
        s.add(f"coin{i}", "map", centre(pos, (76, 76)), [
            image("mg_ship_coin", WHITE, aspect=True),
            {"type": "CircleCollider2D", "fields": {"radius": 34, "isTrigger": True}}],
              tag="MagneticShip_Coin", name=f"Koin{i}")
    for i, pos in enumerate(m["magnets"]):
        s.add(f"magnet{i}", "map", centre(pos, (110, 110)),
              [image("mg_ship_magnet", WHITE, aspect=True)], name=f"Magnet{i}")
    for i, (pos, angle) in enumerate(m["starts"]):
        s.add(f"start{i}", "map", centre(pos, (10, 10)), [
            {"type": "MagnetShip.SpawnPoint", "fields": {"StartingShipRotation": angle}}])
    attach(s, "map", {"type": "MagnetShip.Template", "fields": {
        "ControlPoints": [ref(f"magnet{i}") for i in range(len(m["magnets"]))],
        "SpawnPoints": [ref(f"start{i}") for i in range(len(m["starts"]))]}})
    return s


def ship(sprite, size, body):
    s = Scene()
    s.add("ship", None, centre((0, 0), size), [
        image(sprite, WHITE, aspect=True),
        {"type": "Rigidbody2D", "id": "body", "fields": {"bodyType": "Dynamic",
                                                          "gravityScale": 0,
                                                          "fixedRotation": True}},
        {"type": "BoxCollider2D", "fields": {"size": list(body)}},
        {"type": "MagnetShip.Boat", "fields": {"_rigidbody": ref("body")}}], name="Kapal")
    return s


def ship_scene():
    b = Builder("Kapal Magnet", "mg_ship_sea", ["mg_tut_ship_1", "mg_tut_ship_2"], None,
                RUN_SECONDS)
    s = b.s
    # The tie line lies in the ships' space under the map and the ships.
    s.add("line", "playArea", centre((0, 0), (10, 20)),
          [image("mg_ship_line", "#FFFFFFE0"), {"type": "Linker", "fields": {"Margin": 40}}],
          active=False, name="TaliMagnet")
    s.add("effects", "root", fill(0, 0, 150, 0))
    for component in [
            {"type": "MagnetShip.GameSettings", "id": "settings", "fields": {
                "_successScore": 100, "_failedScore": 50, "_boatSpeed": 170,
                "_avMultiply": 3}},
            {"type": "MagnetShip.References", "id": "refs", "fields": {
                "TemplateList": list(SHIP_MAPS), "_boatTemplates": ["ShipCargo", "ShipTug"],
                "GameParent": ref("playArea"), "DestroyEffect": "MgFxSplash",
                "EffectParent": ref("effects")}},
            {"type": "MagnetShip.GameManager", "fields": {
                "Minigame": ref("minigame"), "_references": ref("refs"),
                "_settings": ref("settings"), "_linker": ref("line")}}]:
        attach(s, "root", component)
    b.panels("Tahan layar dekat magnet untuk membelokkan kapal ke zona P")
    return s


# --- Find the difference ---------------------------------------------------------------------
# Every set's pictures, set by set; a deal shows pictures of one set.
PICTURES = picture_sets.sprite_names()


def find_difference_scene():
    b = Builder("Cari Perbedaan", "mg_fd_backdrop", ["mg_tut_fd_1", "mg_tut_fd_2"], None,
                RUN_SECONDS)
    s = b.s
    label(s, "instruction", "playArea", at((0.5, 1), (0, 0), (1400, 60), (0.5, 1)),
          "Pilih gambar di bawah yang sama persis dengan gambar ini", 40, color=NAVY, bold=True)
    b.card("questionFrame", "playArea", at((0.5, 1), (0, -66), (760, 480), (0.5, 1)), NAVY)
    s.add("Question", "questionFrame", fill(12, 12, 12, 12), [image(PICTURES[0], WHITE)])
    buttons = []
    for i in range(4):
        oid = f"answer{i}"
        s.add(oid, "playArea", at((0.5, 0), ((i - 1.5) * 450, 36), (424, 272), (0.5, 0)), [
            image("hud_button", WHITE, PANEL_BORDER, raycast=True, scale=0.8), button(),
            {"type": "FindTheDifference.ButtonAnswer", "fields": {
                "_display": ref(oid + "Picture"), "_btn": ref(oid)}}], name=f"Jawaban{i + 1}")
        s.add(oid + "Picture", oid, fill(12, 12, 12, 20), [image(PICTURES[i], WHITE)])
        buttons.append(ref(oid))
    for component in [
            {"type": "FindTheDifference.GameSettings", "id": "settings", "fields": {
                "_maxCorrectAnswer": 1, "_correctScore": 100, "_incorrectScore": 50,
                "_waitBtwQuestion": 0.8, "TimeReduction": 5}},
            {"type": "FindTheDifference.FindTheDifferenceReferences", "id": "refs", "fields": {
                "ButtonChoices": buttons, "QuestionSprites": PICTURES,
                "AnswerSprites": PICTURES, "PicturesPerSet": picture_sets.PICTURES_PER_SET,
                "CorrectSprite": "mg_fd_correct",
                "IncorrectSprite": "mg_fd_wrong", "QuestionImage": ref("Question")}},
            {"type": "FindTheDifference.FindTheDifferenceManager", "fields": {
                "_miniGame": ref("minigame"), "_reference": ref("refs"),
                "_settings": ref("settings")}}]:
        attach(s, "root", component)
    b.panels("Satu gambar sama persis; yang lain berbeda sedikit")
    return s


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = (sys.argv[1] if len(sys.argv) > 1
            else os.path.join(os.path.dirname(os.path.dirname(here)), "content"))
    scenes = os.path.join(root, "scenes")
    templates = os.path.join(root, "templates", "minigames")
    write(train_scene(), os.path.join(scenes, "Minigame_ZEL_2.scene.json"))
    write(ship_scene(), os.path.join(scenes, "Minigame_ZEL_3.scene.json"))
    write(find_difference_scene(), os.path.join(scenes, "Minigame_ZEL_4.scene.json"))
    for name, level in TRAIN_LEVELS.items():
        write(train_level(name, level), os.path.join(templates, name + ".template.json"))
    write(train_car(), os.path.join(templates, "TrainCar.template.json"))
    for name, m in SHIP_MAPS.items():
        write(ship_map(name, m), os.path.join(templates, name + ".template.json"))
    write(ship("mg_ship_boat", (170, 82), (150, 56)),
          os.path.join(templates, "ShipCargo.template.json"))
    write(ship("mg_ship_tug", (130, 78), (112, 52)),
          os.path.join(templates, "ShipTug.template.json"))
    write(effect("mg_fx_correct"), os.path.join(templates, "MgFxCorrect.template.json"))
    write(effect("mg_fx_wrong"), os.path.join(templates, "MgFxWrong.template.json"))
    write(effect("mg_fx_splash", 190), os.path.join(templates, "MgFxSplash.template.json"))


if __name__ == "__main__":
    main()
