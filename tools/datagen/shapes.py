"""The game's 42 tile shapes: each cell of a level holds a shape id + 1, and a shape is eight edge nodes.

Nodes run clockwise, two to a side: 0 top-left half, 1 top-right, 2 right-upper, 3 right-lower,
4 bottom-right, 5 bottom-left, 6 left-lower, 7 left-upper. A node is 2 where the side is closed, 1 where
it is joined to the neighbour, 0 where it is joined and its corner lies inside a joined 2 x 2 square.
"""

NODEMAP = [
    0xA41A, 0x401A, 0x41AA, 0xA55A, 0x55AA, 0x0140, 0x1540, 0x1400, 0x555A, 0x5A55, 0xA555, 0x55A5, 0xA5AA, 0xAAA5,
    0xA401, 0x0000, 0x01A4, 0xAA55, 0x5AA5, 0x0154, 0xAAAA, 0x5401, 0x415A, 0x1A54, 0xA415, 0x15A4, 0xAA5A, 0x5AAA,
    0xAA41, 0x1A40, 0x1AA4, 0xA5A5, 0x5A5A, 0x0014, 0x4015, 0x4001, 0x541A, 0x5A41, 0xA541, 0x41A5, 0x5555, 0x5555,
]
SHAPE_COUNT = len(NODEMAP)
LONE = 20  # closed on every side: what a shot block becomes

# Each corner of a tile and the two nodes that meet there.
CORNERS = {"tl": (7, 0), "tr": (1, 2), "br": (3, 4), "bl": (5, 6)}


def nodes_of(shape):
    pattern = NODEMAP[shape]
    return [(pattern >> (2 * i)) & 3 for i in range(8)]


def pattern_of(nodes):
    return sum(v << (2 * i) for i, v in enumerate(nodes))


def shape_of(nodes):
    """The first id with these nodes, as the game converts them back; None for a pattern it does not know."""
    pattern = pattern_of(nodes)
    return NODEMAP.index(pattern) if pattern in NODEMAP else None


def open_sides(nodes):
    """Top, right, bottom, left: True where the tile is joined to that neighbour."""
    return nodes[0] < 2, nodes[2] < 2, nodes[4] < 2, nodes[6] < 2


def neighbourhood(shape):
    """The 3 x 3 cells around a tile that its shape says belong to its figure, as rows of booleans.

    A side neighbour belongs when the side is open; a diagonal one only where the corner is an inner
    corner, since only then does the shape know that the diagonal cell closes the square."""
    n = nodes_of(shape)
    top, right, bottom, left = open_sides(n)
    inner = {c: n[a] == 0 and n[b] == 0 for c, (a, b) in CORNERS.items()}
    return [
        [inner["tl"], top, inner["tr"]],
        [left, True, right],
        [inner["bl"], bottom, inner["br"]],
    ]


def rectangle(width, height):
    """Shape ids, row by row, of a joined rectangle: the figure the game clears whole."""
    rows = []
    for y in range(height):
        row = []
        for x in range(width):
            top, bottom, left, right = y > 0, y < height - 1, x > 0, x < width - 1

            def half(joined, inner):
                return 2 if not joined else (0 if inner else 1)

            nodes = [
                half(top, top and left),
                half(top, top and right),
                half(right, right and top),
                half(right, right and bottom),
                half(bottom, bottom and right),
                half(bottom, bottom and left),
                half(left, left and bottom),
                half(left, left and top),
            ]
            shape = shape_of(nodes)
            if shape is None:
                raise ValueError(f"no shape for cell {x},{y} of a {width}x{height} rectangle")
            row.append(shape)
        rows.append(row)
    return rows
