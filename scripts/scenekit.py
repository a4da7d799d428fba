"""Shared pieces of the scene generators (make-menus.py, make-level-canvas.py): scene objects,
interface rectangles and images as the scene files spell them."""


def obj(name, components=(), children=(), id=None, active=None, comment=None):
    o = {"name": name}
    if comment:
        o["comment"] = comment
    if id:
        o["id"] = id
    if active is not None:
        o["active"] = active
    o["components"] = list(components)
    if children:
        o["children"] = list(children)
    return o


def at(x, y, w, h, anchor=(0.5, 0.5), pivot=(0.5, 0.5)):
    """A rect of w x h whose pivot sits at (x, y) from the anchor point of its parent."""
    return {"type": "UIRect", "anchorMin": list(anchor), "anchorMax": list(anchor), "pivot": list(pivot),
            "anchoredPosition": [x, y], "sizeDelta": [w, h]}


def fill(left=0, bottom=0, right=0, top=0):
    """A rect filling its parent, inset by the given margins."""
    return {"type": "UIRect", "anchorMin": [0, 0], "anchorMax": [1, 1], "pivot": [0.5, 0.5],
            "anchoredPosition": [(left - right) / 2, (bottom - top) / 2], "sizeDelta": [-(left + right), -(bottom + top)]}
