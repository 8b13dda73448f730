#!/usr/bin/env python3
"""Writes the main menu's world map and shop panels as templates:

    content/templates/MainMenu/WorldMap.json   three pages of ten level buttons, page arrows,
                                               world buttons, help
    content/templates/MainMenu/Shop.json       items, upgrades and characters on three tabs

Both are laid out in 1280 x 720 reference pixels. The pages and the shop's frame stretch with the
screen; buttons are anchored to fractions of their page (so they stay on the painted path) or to
corners (back, coins), so wider and taller phone screens keep everything on screen. Run it again
after changing the tables below: python3 tools/menus/main_menu_panels.py
"""
import json
import pathlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
OUT = ROOT / "content" / "templates" / "MainMenu"

PAGES = 3
LEVELS_PER_PAGE = 10
GOLD = [1, 0.86, 0.3, 1]
DARK = [0.13, 0.1, 0.08, 1]


def rect(anchor=(0.5, 0.5), pivot=None, pos=(0, 0), size=(100, 100), anchor_max=None):
    return {"type": "RectTransform", "anchorMin": list(anchor), "anchorMax": list(anchor_max or anchor),
            "pivot": list(pivot or anchor), "anchoredPosition": list(pos), "size": list(size)}


def fill(margin=0):
    return {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [-margin, -margin]}


def text(value, size, align="MiddleCenter", color=None):
    t = {"type": "Text", "text": value, "fontSize": size, "alignment": align, "raycastTarget": False}
    if color:
        t["color"] = color
    return t


def image(sprite=None, color=None, raycast=None):
    i = {"type": "Image"}
    if sprite:
        i["sprite"] = sprite
    if color:
        i["color"] = color
    if raycast is not None:
        i["raycastTarget"] = raycast
    return i


def obj(name, *components, children=None, active=True):
    o = {"name": name}
    if not active:
        o["active"] = False
    o["components"] = list(components)
    if children:
        o["children"] = children
    return o


def click(op, target=".", **arg):
    b = {"type": "EventBinding", "event": "Click", "target": target, "operation": op}
    if "int" in arg:
        b["argument"] = "Int"
        b["intValue"] = arg["int"]
    return b


def label(value, size, color=None):
    return obj("Label", fill(), text(value, size, color=color))


# --- The world map ------------------------------------------------------------------------------

def level_slot(k):
    """Where the k-th level of a page stands: two rows of five along the painted snake."""
    row, col = divmod(k, 5)
    if row == 1:
        col = 4 - col
    return (0.18 + 0.16 * col, 0.38 if row == 0 else 0.68)


def world_map():
    pages = []
    for p in range(1, PAGES + 1):
        buttons = []
        for k in range(LEVELS_PER_PAGE):
            n = (p - 1) * LEVELS_PER_PAGE + k + 1
            buttons.append({"name": f"Level{n}", "template": "MainMenu/LevelButton",
                            "components": [rect(level_slot(k), size=(104, 104)),
                                           {"type": "MainMenu_Level", "levelNumber": n}]})
        title = obj("Title", rect((0.5, 0), pos=(0, 24), size=(600, 70)),
                    text(f"WORLD {p}", 56, color=GOLD))
        pages.append(obj(f"Page{p}", fill(), image(f"wmap_world_{p}"), children=[title] + buttons,
                         active=p == 1))
    worlds = []
    for w in range(1, PAGES + 1):
        worlds.append(obj(f"World{w}", rect((0.5, 1), pos=(-230 + 230 * (w - 1), -20), size=(210, 62)),
                          image("menu_button_blue"), {"type": "Button"},
                          {"type": "MainMenu_World", "worldNumber": w, "Locked": f"Worlds/World{w}/Locked"},
                          click("SetCurrentWorld", int=w),
                          children=[label(f"WORLD {w}", 28),
                                    obj("Locked", rect((1, 0.5), pos=(8, 0), size=(40, 46)),
                                        image("wmap_lock", raycast=False), active=False)]))
    help_panel = obj(
        "Help", image(color=[0.02, 0.03, 0.08, 0.7]),
        {"type": "MenuKeys", "cancelKey": "Escape", "cancelButton": "Help/Box/Close"},
        children=[obj("Box", rect(size=(820, 300)), image("menu_panel_wide"), children=[
            obj("Title", rect((0.5, 0), pos=(0, 12), size=(700, 60)), text("HOW TO PLAY", 40, color=GOLD)),
            obj("Message", rect((0.5, 0), pos=(0, 100), size=(740, 110)),
                text("Pick an open level to play it. Finish a level to open the next.\n"
                     "Each star is a hidden scroll you found in that level.", 26)),
            obj("Close", rect((0.5, 1), pos=(0, -18), size=(200, 66)), image("menu_button_green"),
                {"type": "Button"}, click("HideHelper"), children=[label("OK", 30)]),
        ])], active=False)
    return {
        "name": "WorldMap",
        "components": [
            {"type": "MapControllerUI", "BlockLevel": "Pages", "totalMaps": PAGES, "howManyBlocks": PAGES,
             "levelPerBlock": LEVELS_PER_PAGE, "btnNext": "Next", "btnPre": "Prev", "MapWorld": ".",
             "MapSound": "music_menu"},
            {"type": "MainMenuHelper", "Helper": "Help"},
            {"type": "MenuKeys", "cancelKey": "Escape", "cancelButton": "Back"},
        ],
        "children": [
            obj("Pages", fill(), children=pages),
            obj("Prev", rect((0, 0.5), pos=(24, 0), size=(96, 96)), image("wmap_prev"), {"type": "Button"},
                click("Pre")),
            obj("Next", rect((1, 0.5), pos=(-24, 0), size=(96, 96)), image("wmap_next"), {"type": "Button"},
                click("Next")),
            obj("Back", rect((0, 0), pos=(24, 24), size=(96, 96)), image("menu_icon_home"), {"type": "Button"},
                click("OnBackClick")),
            obj("HelpButton", rect((1, 0), pos=(-24, 24), size=(96, 96)), image("menu_icon_pause"),
                {"type": "Button"}, click("ShowHelper"), children=[obj("Mark", fill(), image(color=[0, 0, 0, 0])),
                                                                  label("?", 56)]),
            obj("Worlds", fill(), children=worlds),
            help_panel,
        ],
    }


# --- The shop -----------------------------------------------------------------------------------

def price_button(name, op, price_name="Price", target=".", pos=(0, -16), size=(200, 62)):
    return obj(name, rect((0.5, 1), pos=pos, size=size), image("menu_button_green"), {"type": "Button"},
               click(op, target),
               children=[obj("Coin", rect((0, 0.5), pos=(14, 0), size=(40, 40)), image("shop_coin", raycast=False)),
                         obj(price_name, rect((0, 0.5), pos=(62, 0), size=(126, 50)),
                             text("0", 30, "MiddleLeft"))])


ROW_ITEMS = [  # (name, title, icon, op, price text, stock text)
    ("Life", "LIFE", "shop_icon_life", "BuyLive", "livePriceTxt", "livesTxt"),
    ("Dart", "DART", "shop_icon_darts", "BuyBullet", "bulletPriceTxt", "bulletTxt"),
    ("PowerDart", "POWER DART", "shop_icon_power_dart", "BuyPowerBullet", "powerBulletPriceTxt", "powerBulletTxt"),
    ("God", "SHIELD CHARM", "shop_icon_god", "BuyGodItem", "godPriceTxt", "godItemTxt"),
]

BUNDLES = [  # (name, title, icon, type, rewarded, price)
    ("DartBundle", "5 DARTS", "shop_icon_darts", "buyDart", 5, 20),
    ("LifeBundle", "5 LIVES", "shop_icon_life", "buyLive", 5, 40),
    ("FreeCoins", "FREE COINS", "shop_icon_video", "watchVideo", 100, 0),
]

UPGRADES = [  # (type, name, icon, prices, powers)
    ("sword", "SWORD", "upgrade_icon_sword", [100, 200, 300, 400, 500], [5, 10, 15, 20, 30]),
    ("dart", "DARTS", "upgrade_icon_dart", [100, 200, 300], [5, 10, 20]),
    ("dartHoler", "DART HOLDER", "upgrade_icon_holder", [150, 300, 450], [2, 4, 6]),
    ("shield", "SHIELD", "upgrade_icon_shield", [200, 400], [1, 2]),
    ("doggeRecharge", "DODGE RECHARGE", "upgrade_icon_dodge", [100, 200, 300], [1, 1.5, 2]),
]
MAX_DOTS = 5

CHARACTERS = [  # (id, name, template, portrait, unlocked from the start)
    (1, "KAI", "Player", "chooser_portrait_hero", True),
    (2, "EMBER", "Heroes/Ember", "chooser_portrait_ember", False),
]


def items_tab():
    base = "Panel/Items"
    cards = []
    row = {"type": "MainMenuShopItems", "boughtSound": "coin", "normalBtn": f"{base}/Row/Dart/Buy"}
    for i, (name, title, icon, op, price_txt, stock_txt) in enumerate(ROW_ITEMS):
        path = f"{base}/Row/{name}"
        row[price_txt] = f"{path}/Buy/Price"
        row[stock_txt] = f"{path}/Stock"
        cards.append(obj(name, rect((0.125 + 0.25 * i, 0), pivot=(0.5, 0), pos=(0, 0), size=(250, 286)),
                         image("shop_card"), children=[
                             obj("Title", rect((0.5, 0), pos=(0, 14), size=(230, 40)), text(title, 26)),
                             obj("Icon", rect((0.5, 0), pos=(0, 66), size=(96, 96)), image(icon, raycast=False)),
                             obj("Stock", rect((0.5, 0), pos=(0, 172), size=(230, 30)),
                                 text("Remain: 0", 24, color=DARK)),
                             price_button("Buy", op, target=base)]))
    bundles = []
    for i, (name, title, icon, kind, rewarded, price) in enumerate(BUNDLES):
        path = f"{base}/Bundles/{name}"
        entry = {"type": "ShopItemUI", "itemType": kind, "rewarded": rewarded, "price": price,
                 "soundRewarded": "coin", "priceTxt": f"{path}/Buy/Price", "rewardedTxt": f"{path}/Amount"}
        children = [
            obj("Icon", rect((0, 0.5), pos=(14, -4), size=(80, 80)), image(icon, raycast=False)),
            obj("Title", rect((0, 0), pos=(104, 14), size=(250, 36)), text(title, 26, "MiddleLeft")),
            obj("Amount", rect((0, 0), pos=(104, 54), size=(150, 36)), text("0", 26, "MiddleLeft", GOLD)),
            price_button("Buy", "Buy", target=path, pos=(90, -14), size=(180, 56)),
        ]
        if kind == "watchVideo":
            entry["watchVideocontainer"] = f"{path}/Buy"
        bundles.append(obj(name, rect((1 / 6 + i / 3, 1), pivot=(0.5, 1), pos=(0, 0), size=(380, 150)),
                           image("shop_card_wide"), entry, children=children))
    return obj("Items", fill(), row, children=[
        obj("Row", rect((0, 0), anchor_max=(1, 0), pivot=(0.5, 0), pos=(0, 0), size=(0, 286)), children=cards),
        obj("Bundles", rect((0, 1), anchor_max=(1, 1), pivot=(0.5, 1), pos=(0, 0), size=(0, 150)),
            children=bundles),
    ])


def upgrades_tab():
    rows = []
    for i, (kind, name, icon, prices, powers) in enumerate(UPGRADES):
        path = f"Panel/Upgrades/{kind}"
        dots = [obj(f"Dot{d}", rect((0, 0.5), pos=(34 * d, 0), size=(28, 28)), image("upgrade_dot_off", raycast=False))
                for d in range(MAX_DOTS)]
        rows.append(obj(kind, rect((0.5, 0), pos=(0, i * 94), size=(1040, 86)), image("shop_card_wide"),
                        {"type": "UpgradeItemUI", "upgradeType": kind, "itemName": name,
                         "itemUpgradePrice": prices, "itemUpgradePower": powers,
                         "upgradeDots": [f"{path}/Dots/Dot{d}" for d in range(MAX_DOTS)],
                         "dotImageOn": "upgrade_dot_on", "dotImageOff": "upgrade_dot_off",
                         "nameTxt": f"{path}/Name", "extraTxt": f"{path}/Extra", "coinTxt": f"{path}/Buy/Price",
                         "fillbar": f"{path}/Bar", "upgradeButton": f"{path}/Buy"},
                        children=[
                            obj("Icon", rect((0, 0.5), pos=(14, 0), size=(66, 66)), image(icon, raycast=False)),
                            obj("Name", rect((0, 0.5), pos=(96, 0), size=(300, 50)), text(name, 30, "MiddleLeft")),
                            obj("Extra", rect((0, 0.5), pos=(400, 0), size=(100, 50)),
                                text("+0", 30, "MiddleCenter", GOLD)),
                            obj("Dots", rect((0, 0.5), pos=(520, 0), size=(170, 30)), children=dots),
                            obj("Bar", rect((0, 0.5), pos=(520, 26), size=(166, 8)), image(color=[0, 0, 0, 0.5]),
                                {"type": "Slider", "maxValue": len(prices), "wholeNumbers": True,
                                 "fillRect": f"{path}/Bar/Fill"},
                                children=[obj("Fill", fill(), image(color=[0.3, 0.8, 0.3, 1], raycast=False))]),
                            price_button("Buy", "Upgrade", target=path, pos=(-110, 0), size=(190, 60))
                            | {"components": [rect((1, 0.5), pos=(-14, 0), size=(190, 60)), image("menu_button_green"),
                                              {"type": "Button"}, click("Upgrade", path)]},
                        ]))
    return obj("Upgrades", fill(), children=rows, active=False)


def characters_tab():
    cards = []
    for i, (cid, name, template, portrait, default) in enumerate(CHARACTERS):
        path = f"Panel/Characters/{name.title()}"
        cards.append(obj(name.title(), rect((0.5, 0), pos=(-180 + 360 * i, 0), size=(300, 420)),
                         image("chooser_card"), {"type": "Button"},
                         {"type": "MainMenu_ChracterChoose", "characterID": cid, "price": 200 * (cid - 1),
                          "CharacterPrefab": template, "unlockDefault": default, "UnlockButton": f"{path}/Unlock",
                          "pricetxt": f"{path}/Unlock/Price", "state": f"{path}/State", "pickSound": "respawn"},
                         click("Pick", path),
                         children=[
                             obj("Name", rect((0.5, 0), pos=(0, 14), size=(260, 40)), text(name, 30)),
                             obj("Portrait", rect((0.5, 0), pos=(0, 62), size=(200, 200)),
                                 image(portrait, raycast=False)),
                             obj("State", rect((0.5, 0), pos=(0, 290), size=(260, 40)), text("", 30, color=DARK)),
                             price_button("Unlock", "Unlock", target=path, pos=(0, -20)),
                         ]))
    return obj("Characters", fill(), children=cards, active=False)


def shop():
    tabs = [("ITEMS", "Panel/Items"), ("UPGRADES", "Panel/Upgrades"), ("HEROES", "Panel/Characters")]
    tab_buttons = [obj(f"Tab{i}", rect((0.5, 0), pos=(-240 + 240 * i, 92), size=(220, 60)), image("menu_button_blue"),
                       {"type": "Button"}, click("ShowTab", int=i), children=[label(t, 28)])
                   for i, (t, _) in enumerate(tabs)]
    return {
        "name": "Shop",
        "components": [
            image(color=[0.02, 0.03, 0.08, 0.75]),
            {"type": "MainMenuShopTabs", "tabs": [p for _, p in tabs]},
            {"type": "MenuKeys", "cancelKey": "Escape", "cancelButton": "Back"},
        ],
        "children": [
            obj("Title", rect((0.5, 0), pos=(0, 20), size=(600, 70)), text("SHOP", 56, color=GOLD)),
            obj("Back", rect((0, 0), pos=(24, 24), size=(96, 96)), image("menu_icon_close"), {"type": "Button"},
                click("Close")),
            obj("Coins", rect((1, 0), pos=(-24, 34), size=(220, 64)), image(color=[0, 0, 0, 0.45]),
                {"type": "MainMenuUpdateCoins", "coins": "Coins/Amount"},
                children=[obj("Icon", rect((0, 0.5), pos=(10, 0), size=(48, 48)), image("shop_coin", raycast=False)),
                          obj("Amount", rect((0, 0.5), pos=(68, 0), size=(140, 50)), text("0", 34, "MiddleLeft"))]),
            obj("Tabs", fill(), children=tab_buttons),
            obj("Panel", rect((0.5, 0), anchor_max=(0.5, 1), pivot=(0.5, 0), pos=(0, 170), size=(1100, -190)),
                children=[items_tab(), upgrades_tab(), characters_tab()]),
            {"name": "NotEnoughCoins", "template": "NotEnoughCoins"},
        ],
    }


HEADER = {
    "WorldMap": "// The world map: three pages of ten level buttons, paged under a black flash, opening on\n"
                "// the page of the highest unlocked level. Written by tools/menus/main_menu_panels.py.\n",
    "Shop": "// The shop: items, upgrades and character cards on three tabs, the coin balance and the\n"
            "// not-enough-coins popup. Written by tools/menus/main_menu_panels.py.\n",
}


def dump(value, indent=0):
    """JSON with each component on one line and objects nested by indentation, like the
    hand-written templates."""
    flat = json.dumps(value)
    if len(flat) + indent <= 118 or not isinstance(value, (dict, list)):
        return flat
    pad = " " * (indent + 2)
    if isinstance(value, list):
        items = [pad + dump(v, indent + 2) for v in value]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = [pad + json.dumps(k) + ": " + dump(v, indent + 2) for k, v in value.items()]
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def write(name, tree):
    OUT.mkdir(parents=True, exist_ok=True)
    (OUT / f"{name}.json").write_text(HEADER[name] + dump(tree) + "\n")


if __name__ == "__main__":
    write("WorldMap", world_map())
    write("Shop", shop())
