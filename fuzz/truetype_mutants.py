#!/usr/bin/env python3
"""Writes damaged copies of a TrueType font: the fonts the TrueType reader must refuse.

  fuzz/truetype_mutants.py FONT OUTDIR

Twenty-nine mutants, each one to three structural damages drawn (from a fixed seed, so every
run writes the same files) from the tables the rasteriser reads: the directory, the headers,
the metrics, the character map, the glyph locations and outlines, and the kerning; and the
hand-patched five: character map offsets outside the file, a format-4 segment count running
past its table, a glyph of 0x7fff contours, end points past the glyph, a negative advance.
Every damage puts a number out of the range the font's own layout allows, so none of them can
land on a font that is still sound.
"""
import random
import struct
import sys
from pathlib import Path

SEED = 20261226
MUTANTS = 29


def u16(b, at):
    return struct.unpack_from(">H", b, at)[0]


def s16(b, at):
    return struct.unpack_from(">h", b, at)[0]


def u32(b, at):
    return struct.unpack_from(">I", b, at)[0]


def put16(b, at, v):
    struct.pack_into(">H", b, at, v & 0xFFFF)


def put32(b, at, v):
    struct.pack_into(">I", b, at, v & 0xFFFFFFFF)


class Font:
    """Where things are in the font the mutants are made from."""

    def __init__(self, data):
        self.data = data
        self.entries = {}
        for i in range(u16(data, 4)):
            at = 12 + 16 * i
            self.entries[data[at:at + 4].decode("latin-1")] = at
        self.head = self.offset("head")
        self.glyphs = u16(data, self.offset("maxp") + 4)
        self.long_loca = u16(data, self.head + 50) == 1
        self.long_metrics = u16(data, self.offset("hhea") + 34)
        self.glyf = self.offset("glyf")
        self.cmap = self.offset("cmap")
        self.unicode_map = self.cmap + max(
            u32(data, self.cmap + 4 + 8 * i + 4) for i in range(u16(data, self.cmap + 2))
            if u16(data, self.cmap + 4 + 8 * i) in (0, 3) and u16(data, self.cmap + 4 + 8 * i + 2) in (1, 3, 4, 10)
            and u16(data, self.cmap + u32(data, self.cmap + 4 + 8 * i + 4)) == 4)

    def offset(self, tag):
        return u32(self.data, self.entries[tag] + 8)

    def length(self, tag):
        return u32(self.data, self.entries[tag] + 12)

    def loca(self, g):
        at = self.offset("loca") + g * (4 if self.long_loca else 2)
        return (u32(self.data, at) if self.long_loca else 2 * u16(self.data, at)), at

    def glyph(self, g):
        start, _ = self.loca(g)
        end, _ = self.loca(g + 1)
        return self.glyf + start, end - start

    def glyphs_of_kind(self, simple):
        found = []
        for g in range(self.glyphs):
            at, length = self.glyph(g)
            if length >= 10 and (s16(self.data, at) > 0) == simple:
                found.append(g)
        return found

    def glyph_of(self, char):
        m = self.unicode_map
        segments = u16(self.data, m + 6) // 2
        for i in range(segments):
            end = u16(self.data, m + 14 + 2 * i)
            start = u16(self.data, m + 16 + 2 * segments + 2 * i)
            if start <= char <= end:
                delta = s16(self.data, m + 16 + 4 * segments + 2 * i)
                assert u16(self.data, m + 16 + 6 * segments + 2 * i) == 0
                return (char + delta) & 0xFFFF
        raise ValueError(char)


class Inapplicable(Exception):
    """The font has nothing this damage applies to (no compound glyph, no pair kerning)."""


def pick_glyph(f, r, simple):
    glyphs = f.glyphs_of_kind(simple)
    if not glyphs:
        raise Inapplicable()
    return r.choice(glyphs)


def records(f):
    return [f.cmap + 4 + 8 * i for i in range(u16(f.data, f.cmap + 2))]


# Each damage takes the font (a bytearray under `f.data`) and a random source.
def cmap_record_outside(f, r):
    for rec in records(f):
        put32(f.data, rec + 4, f.length("cmap") + r.randrange(1, 1 << 24))


def cmap_segments_past_table(f, r):
    room = (f.length("cmap") - (f.unicode_map - f.cmap)) // 8
    put16(f.data, f.unicode_map + 6, 2 * min(0x7FFF, room + r.randrange(1, 4000)))


def cmap_search_header_past_segments(f, r):
    segments = u16(f.data, f.unicode_map + 6) // 2
    put16(f.data, f.unicode_map + 12, 2 * (segments + r.randrange(0, 200)))


def cmap_glyph_array_past_table(f, r):
    m, segments = f.unicode_map, u16(f.data, f.unicode_map + 6) // 2
    i = r.randrange(segments)
    put16(f.data, m + 16 + 2 * segments + 2 * i, 0x20)
    put16(f.data, m + 14 + 2 * i, 0xFFF0)
    put16(f.data, m + 16 + 6 * segments + 2 * i, 0xFFFE - 2 * r.randrange(0, 8))


def cmap_unread_format(f, r):
    put16(f.data, f.unicode_map, r.choice([2, 8, 10, 14]))


def loca_past_glyf(f, r):
    g = r.randrange(1, f.glyphs)
    _, at = f.loca(g)
    if f.long_loca:
        put32(f.data, at, f.length("glyf") + r.randrange(1, 1 << 20))
    else:
        put16(f.data, at, 0xFFFF)


def loca_falling(f, r):
    g = r.randrange(2, f.glyphs)
    before, _ = f.loca(g - 1)
    _, at = f.loca(g)
    value = max(0, before - r.randrange(2, 64)) & ~1
    put32(f.data, at, value) if f.long_loca else put16(f.data, at, value // 2)


def glyph_many_contours(f, r):
    at, _ = f.glyph(pick_glyph(f, r, True))
    put16(f.data, at, r.randrange(0x4000, 0x8000))


def glyph_end_points_past(f, r):
    at, _ = f.glyph(pick_glyph(f, r, True))
    contours = s16(f.data, at)
    put16(f.data, at + 10 + 2 * (contours - 1), 0xFFFF - r.randrange(0, 0x100))


def glyph_instructions_past(f, r):
    at, length = f.glyph(pick_glyph(f, r, True))
    contours = s16(f.data, at)
    put16(f.data, at + 10 + 2 * contours, length + r.randrange(1, 0x8000))


def compound_made_of_itself(f, r):
    g = pick_glyph(f, r, False)
    at, _ = f.glyph(g)
    put16(f.data, at + 12, g)


def compound_missing_part(f, r):
    at, _ = f.glyph(pick_glyph(f, r, False))
    put16(f.data, at + 12, f.glyphs + r.randrange(0, 0xFFFF - f.glyphs))


def compound_placed_by_points(f, r):
    at, _ = f.glyph(pick_glyph(f, r, False))
    put16(f.data, at + 10, u16(f.data, at + 10) & ~2)


def negative_advance(f, r):
    g = r.randrange(f.long_metrics)
    put16(f.data, f.offset("hmtx") + 4 * g, 0x8000 | r.randrange(0, 0x8000))


def metrics_count_past_glyphs(f, r):
    put16(f.data, f.offset("hhea") + 34, f.glyphs + r.randrange(1, 0xFFFF - f.glyphs))


def glyph_count_past_locations(f, r):
    put16(f.data, f.offset("maxp") + 4, f.glyphs + r.randrange(1, 0xFFFF - f.glyphs))


def unknown_location_format(f, r):
    put16(f.data, f.head + 50, r.randrange(2, 0x10000))


def no_units_per_em(f, r):
    put16(f.data, f.head + 18, r.randrange(0, 16))


def gpos_lookups_past_table(f, r):
    if "GPOS" not in f.entries:
        raise Inapplicable()
    gpos = f.offset("GPOS")
    lookups = gpos + u16(f.data, gpos + 8)
    put16(f.data, lookups, 0xFFFF)
    put16(f.data, lookups + 2, f.length("GPOS") - (lookups - gpos) + r.randrange(0, 0x1000))


def gpos_pair_coverage_past_table(f, r):
    if "GPOS" not in f.entries:
        raise Inapplicable()
    gpos = f.offset("GPOS")
    lookups = gpos + u16(f.data, gpos + 8)
    for i in range(u16(f.data, lookups)):
        lookup = lookups + u16(f.data, lookups + 2 + 2 * i)
        if u16(f.data, lookup) == 2:
            table = lookup + u16(f.data, lookup + 6)
            coverage = table + u16(f.data, table + 2)
            put16(f.data, coverage, 1)
            put16(f.data, coverage + 2, 0xFFFF - r.randrange(0, 16))
            return
    raise Inapplicable()


def table_past_file(f, r):
    tag = r.choice(sorted(f.entries))
    entry = f.entries[tag]
    put32(f.data, entry + 12, len(f.data) - u32(f.data, entry + 8) + r.randrange(1, 1 << 16))


DAMAGES = [cmap_record_outside, cmap_segments_past_table, cmap_search_header_past_segments,
           cmap_glyph_array_past_table, cmap_unread_format, loca_past_glyf, loca_falling,
           glyph_many_contours, glyph_end_points_past, glyph_instructions_past, compound_made_of_itself,
           compound_missing_part, compound_placed_by_points, negative_advance, metrics_count_past_glyphs,
           glyph_count_past_locations, unknown_location_format, no_units_per_em, gpos_lookups_past_table,
           gpos_pair_coverage_past_table, table_past_file]


def hand_patched(original):
    """The five damages named by hand, each on the glyph of 'A' where a glyph is damaged."""
    def patched(change):
        f = Font(bytearray(original))
        change(f)
        return bytes(f.data)

    def glyph_a(f):
        return f.glyph(f.glyph_of(ord("A")))[0]

    def contours_0x7fff(f):
        put16(f.data, glyph_a(f), 0x7FFF)

    def end_points_past(f):
        at = glyph_a(f)
        put16(f.data, at + 10 + 2 * (s16(f.data, at) - 1), 0xFFF0)

    def advance_of_a(f):
        put16(f.data, f.offset("hmtx") + 4 * f.glyph_of(ord("A")), 0xFF00)

    def outside_file(f):
        for rec in records(f):
            put32(f.data, rec + 4, 0xFFFFFF00)

    return {
        "hand-cmap-offsets-outside-the-file.ttf": patched(outside_file),
        "hand-format4-segments-past-the-table.ttf": patched(lambda f: put16(f.data, f.unicode_map + 6, 0xFFFE)),
        "hand-glyph-of-0x7fff-contours.ttf": patched(contours_0x7fff),
        "hand-end-points-past-the-glyph.ttf": patched(end_points_past),
        "hand-negative-advance.ttf": patched(advance_of_a),
    }


def damaged(original, picks, r):
    """The font with each damage of `picks` that applies to it, and the first that did."""
    f = Font(bytearray(original))
    applied = []
    for damage in picks:
        try:
            damage(f, r)
            applied.append(damage)
        except Inapplicable:
            pass
    return bytes(f.data), applied


def mutants(original):
    r = random.Random(SEED)
    out = {}
    order = list(DAMAGES)
    while len(out) < MUTANTS:
        # Every damage once where it applies, then mixes of two or three.
        picks = [order.pop(0)] if order else r.sample(DAMAGES, r.randrange(2, 4))
        data, applied = damaged(original, picks, r)
        if applied:
            out["mutant-%02d-%s.ttf" % (len(out) + 1, applied[0].__name__.replace("_", "-"))] = data
    return out


def main():
    original = Path(sys.argv[1]).read_bytes()
    outdir = Path(sys.argv[2])
    outdir.mkdir(parents=True, exist_ok=True)
    for old in outdir.glob("*.ttf"):
        old.unlink()
    for name, data in {**mutants(original), **hand_patched(original)}.items():
        (outdir / name).write_bytes(data)


if __name__ == "__main__":
    main()
