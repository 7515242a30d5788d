#!/usr/bin/env python3
"""Puts the cast on the maps. Reads content/cast/<Map>.cast.json and the map scenes that
tools/maps/make_maps.py writes, and adds to each scene, under its "Characters" object, one
character per cast entry at its spawn point "Spawn_<ID>", the map's keeper of its named
characters (InteractableNPCModule) and its passer-by spawner (NPCManager). Writes the
passer-by templates (templates/Passerby_<kind>.template.json) and the figures
(models/npc_*.gltf, tools/world/figures.py): the passers-by's shared outfits and, for each
character, one of its own dressed as its portrait's look in tools/art/looks.json. Run it again
after make_maps.py: it replaces what it added before and leaves the rest of each scene as it
was.

    python3 tools/world/place_characters.py
"""
import json
from pathlib import Path

import figures

ROOT = Path(__file__).resolve().parents[2]
CONTENT = ROOT / "content"
ADDED = "cast_"  # the ids of everything this script adds begin with it

# Map scene, cast file, map code of the keeper, outfit kind.
MAPS = [("Map-Office", "Kantor", 0, "office"), ("Map-Docks1", "Map-Docks1", 1, "dock")]
# Metres around a character inside which it notices the player.
PERCEPTION_RADIUS = 2.2
# The ground a placed character takes in the navigation mesh (lower than an agent is tall,
# as every obstacle): its body's width and a walker's radius beside it keep them apart.
FOOTPRINT = [0.8, 1.5, 0.8]
PASSERBY = {"npcLimitCount": 6, "maxInteractableNpc": 2, "InteractableNpcSpawnChance": 50,
            "waitForNextSpawn": 4}


def ref(i):
    return {"ref": i}


def comp(type_, fields=None, id_=None):
    c = {"type": type_}
    if id_:
        c["id"] = id_
    if fields:
        c["fields"] = fields
    return c


def animator(model):
    return {
        "clips": model,
        "parameters": [{"name": "Speed"}, {"name": "Talk", "type": "TRIGGER"}],
        "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Walk", "clip": "Walk"},
                   {"name": "Talk", "clip": "Talk", "loop": False}],
        "transitions": [
            {"from": "Idle", "to": "Walk", "duration": 0.15,
             "conditions": [{"parameter": "Speed", "mode": "GREATER", "threshold": 0.2}]},
            {"from": "Walk", "to": "Idle", "duration": 0.2,
             "conditions": [{"parameter": "Speed", "mode": "LESS", "threshold": 0.2}]},
            {"from": "Idle", "to": "Talk", "duration": 0.15,
             "conditions": [{"parameter": "Talk", "mode": "IF"}]},
            {"from": "Talk", "to": "Idle", "duration": 0.25, "hasExitTime": True,
             "exitTime": 1}]}


def character(key, parent, npc_fields, interaction, models, control="NPC_STILL", extra=(),
              footprint=False):
    """The objects of one character: its root (tag "NPC") with the tap collider, agent,
    movement and interaction; its figure(s); its perception volume; its marker.

    With `footprint` the character never walks: it stands in the navigation mesh as an
    obstacle, so that walkers' paths go round it as round furniture, and its agent (which the
    crowd would push out of that footprint) is off."""
    root = f"{key}"
    agent = comp("NavMeshAgent", {"speed": 3, "angularSpeed": 540, "acceleration": 12,
                                  "radius": 0.35})
    if footprint:
        agent["enabled"] = False
        extra = [*extra, comp("NavMeshSource", {"area": "OBSTACLE", "center": [0, 0.75, 0],
                                                "size": FOOTPRINT})]
    figures_ = []
    for i, model in enumerate(models):
        figures_.append({"id": f"{key}_fig{i}", "name": model, "parent": root,
                         "active": i == 0,
                         "components": [comp("ModelInstance", {"model": model}),
                                        comp("Animator", animator(model), id_=f"{key}_anim{i}")]})
    objects = [
        dict(parent, **{"id": root, "tag": "NPC", "components": [
            comp("NPC", dict(npc_fields, Behavior=ref(f"{key}_move"),
                             Perception=ref(f"{key}_sense"),
                             Interaction=ref(f"{key}_talk")), id_=f"{key}_npc"),
            agent,
            comp("CapsuleCollider", {"radius": 0.4, "height": 1.8, "center": [0, 0.9, 0]}),
            comp("NPCBehaviours", {"ControlType": control, "animator": ref(f"{key}_anim0"),
                                   "indicator": ref(f"{key}_marker")}, id_=f"{key}_move"),
            comp("NPCInteraction", dict(interaction, NpcComponent=ref(f"{key}_npc"),
                                        npcPerception=ref(f"{key}_sense")),
                 id_=f"{key}_talk"),
            *extra]}),
        *figures_,
        {"id": f"{key}_perception", "name": "Perception", "parent": root, "components": [
            comp("SphereCollider", {"isTrigger": True, "radius": PERCEPTION_RADIUS,
                                    "center": [0, 0.9, 0]}),
            comp("NPCPerception", {"NpcComponent": ref(f"{key}_npc")}, id_=f"{key}_sense")]},
        {"id": f"{key}_marker", "name": "Indicator", "parent": root,
         "transform": {"position": [0, 2.25, 0]},
         "components": [comp("ModelInstance", {"model": "npc_indicator"})]},
    ]
    return objects


def placed(entry, spawn, model):
    data = entry["Data"]
    key = ADDED + data["ID"]
    receptionist = entry.get("IsReceptionist", False)
    npc = {"Data": {k: data[k] for k in ("ID", "Name", "Gender", "Description", "ImageName",
                                         "EnergyUsage", "IntimacyGain") if k in data},
           "IsReceptionist": receptionist, "NpcLogo": entry["NpcLogo"],
           # The receptionist never offers a conversation, but still notices the player.
           "isInteractable": not receptionist}
    interaction = {"NPCId": data["ID"], "CharacterType": entry["CharacterType"],
                   "scriptScenarioNames": entry["scriptScenarioNames"],
                   "MinigameID": entry.get("MinigameID", "")}
    parent = {"name": "NPC_" + data["ID"], "parent": "characters",
              "transform": {"position": spawn["transform"]["position"],
                            "rotation": spawn["transform"].get("rotation", [0, 0, 0])}}
    return key, character(key, parent, npc, interaction, [model], footprint=True)


def passerby_template(kind):
    males = ["npc_" + o.name for o in figures.outfits(kind, False)]
    females = ["npc_" + o.name for o in figures.outfits(kind, True)]
    key = "passerby"
    models = males + females
    selector = comp("AppearanceSelector", {
        "modelObjectsMale": [ref(f"{key}_fig{i}") for i in range(len(males))],
        "modelObjectsFemale": [ref(f"{key}_fig{len(males) + i}") for i in range(len(females))]})
    objects = character(key, {"name": "Passerby"}, {}, {"CharacterType": "GENERIC"}, models,
                        control="NPC_PATROL", extra=[selector])
    name = "Passerby_" + kind.capitalize()
    path = CONTENT / "templates" / f"{name}.template.json"
    path.write_text(json.dumps({"objects": objects}, indent=1, ensure_ascii=False) + "\n")
    return name


def figure(cast_file, entry, kind, looks):
    """Writes the character's own figure; returns its model's name."""
    data = entry["Data"]
    look = data.get("ImageName", "")
    if look not in looks:
        raise SystemExit(f"{cast_file}: {data['ID']} has the portrait \"{look}\", which has no "
                         f"look in {figures.LOOKS} to dress its figure from")
    female = data.get("Gender", "").lower() != "male"
    return figures.write_character(CONTENT, look, looks[look], female, kind)


def place(scene_name, cast_name, map_code, kind, looks):
    path = CONTENT / "scenes" / f"{scene_name}.scene.json"
    scene = json.loads(path.read_text())
    objects = [o for o in scene["objects"] if not o["id"].startswith(ADDED)]
    by_id = {o["id"]: o for o in objects}
    cast_file = CONTENT / "cast" / f"{cast_name}.cast.json"
    cast = json.loads(cast_file.read_text())
    added, keys = [], []
    for entry in cast["Characters"]:
        spawn = by_id.get("spawn_" + entry["Data"]["ID"])
        if spawn is None:
            raise SystemExit(f"{path}: no spawn point Spawn_{entry['Data']['ID']}")
        key, made = placed(entry, spawn, figure(cast_file, entry, kind, looks))
        added += made
        if not entry.get("IsReceptionist", False):
            keys.append(key)
    routes = next(c for c in by_id["map"]["components"] if c["type"] == "MapProperties")
    starts = [r["WaypointList"][0] for r in routes["fields"]["Waypoints"]]
    passersby = cast["Passersby"]
    content_list = {k: passersby[k] for k in ("NameListM", "DescriptionListM", "NameListF",
                                             "DescriptionListF", "SlowSpeed", "FastSpeed",
                                             "ScenarioPacks")}
    content_list["NpcTemplate"] = [passerby_template(kind)]
    added.append({"id": ADDED + "keeper", "name": "CharacterKeeper", "components": [
        comp("InteractableNPCModule", {"MapCode": map_code,
                                       "InteractableNpcs": [ref(k + "_npc") for k in keys],
                                       "NumOfInteractableNpcPerDay": len(keys)}),
        comp("NPCManager", dict(PASSERBY, spawnPoints=starts, ContentList=content_list))]})
    scene["objects"] = objects + added
    path.write_text(json.dumps(scene, indent=1, ensure_ascii=False) + "\n")
    print(f"{scene_name}: {len(cast['Characters'])} characters, passers-by from "
          f"{content_list['NpcTemplate'][0]}")


def main():
    figures.write_all(CONTENT)
    figures.write_indicator(CONTENT)
    looks = figures.load_looks()
    for scene_name, cast_name, map_code, kind in MAPS:
        place(scene_name, cast_name, map_code, kind, looks)


if __name__ == "__main__":
    main()
