"""One level's layout: the bubbles a file lists and its large goal bubbles, with the text form designers edit.

Text form, one line per grid row from row 0 down, 11 cells separated by spaces (odd rows may be indented by
one space so the text looks like the grid):
  .            empty
  R O Y G B P  Red, Orange, Yellow, Green, Blue, Purple
  r o y g b p  the trapped fish (candied pinatas) of those colours
  W D X        WhiteTrapped, DoubleFish, GreyFish
  0 to 5       the centre of a large goal bubble of the colour with that value (0 Red ... 5 Purple)
  +            a cell of a large bubble's ring (the game fills it from the centre)
Lines starting with # are comments.
"""

from . import hexgrid

LETTERS = {"R": "Red", "O": "Orange", "Y": "Yellow", "G": "Green", "B": "Blue", "P": "Purple",
           "r": "RedTrapped", "o": "OrangeTrapped", "y": "YellowTrapped", "g": "GreenTrapped",
           "b": "BlueTrapped", "p": "PurpleTrapped", "W": hexgrid.WHITE, "D": hexgrid.DOUBLE, "X": hexgrid.GREY}
SYMBOLS = {kind: letter for letter, kind in LETTERS.items()}


class LayoutError(ValueError):
    pass


class Layout:
    def __init__(self, bubbles=None, goals=None):
        self.bubbles = dict(bubbles or {})  # cell -> kind name, ring cells excluded
        self.goals = dict(goals or {})  # large centre -> normal colour

    def ring_cells(self):
        ring = {}
        for centre, colour in self.goals.items():
            for cell in hexgrid.large_cells(centre):
                if cell != centre:
                    ring[cell] = colour
        return ring

    def cells(self):
        """Every occupied cell with its kind, as the game's grid holds it after loading."""
        out = dict(self.bubbles)
        out.update(self.ring_cells())
        out.update(self.goals)
        return out

    def row_count(self):
        cells = self.cells()
        return max(row for row, _ in cells) + 1 if cells else 0

    def entries(self):
        """The file's bubble entries: one per listed cell, in row-major order."""
        listed = dict(self.bubbles)
        for cell in self.ring_cells():
            listed.pop(cell, None)
        listed.update(self.goals)
        out = []
        for cell in sorted(listed):
            out.append({"BubbleGridIndices": {"RowIndex": cell[0], "ColumnIndex": cell[1]},
                        "BubbleTypeName": listed[cell], "BubbleIsLarge": cell in self.goals})
        return out

    @staticmethod
    def from_entries(entries):
        layout = Layout()
        for entry in entries:
            indices = entry["BubbleGridIndices"]
            cell = (indices["RowIndex"], indices["ColumnIndex"])
            if entry["BubbleIsLarge"]:
                layout.goals[cell] = entry["BubbleTypeName"]
            else:
                layout.bubbles[cell] = entry["BubbleTypeName"]
        return layout

    def to_text(self):
        ring = self.ring_cells()
        lines = []
        for row in range(self.row_count()):
            tokens = []
            for column in range(hexgrid.COLUMNS):
                cell = (row, column)
                if cell in self.goals:
                    tokens.append(str(hexgrid.NORMAL_COLOURS.index(self.goals[cell])))
                elif cell in ring:
                    tokens.append("+")
                elif cell in self.bubbles:
                    tokens.append(SYMBOLS[self.bubbles[cell]])
                else:
                    tokens.append(".")
            lines.append((" " if row % 2 else "") + " ".join(tokens))
        return "\n".join(lines) + "\n"

    @staticmethod
    def from_text(text, source="layout"):
        layout = Layout()
        rings = set()
        rows = [line for line in text.splitlines() if line.strip() and not line.lstrip().startswith("#")]
        for row, line in enumerate(rows):
            tokens = line.split()
            if len(tokens) != hexgrid.COLUMNS:
                raise LayoutError(f"{source}: row {row} has {len(tokens)} cells, not {hexgrid.COLUMNS}")
            for column, token in enumerate(tokens):
                cell = (row, column)
                if token == ".":
                    continue
                if token == "+":
                    rings.add(cell)
                elif len(token) == 1 and token in "012345":
                    layout.goals[cell] = hexgrid.NORMAL_COLOURS[int(token)]
                elif token in LETTERS:
                    layout.bubbles[cell] = LETTERS[token]
                else:
                    raise LayoutError(f"{source}: row {row} column {column}: unknown cell \"{token}\"")
        ring = layout.ring_cells()
        if rings != set(ring):
            raise LayoutError(f"{source}: the '+' cells do not match the rings of the goal centres")
        return layout
