#!/usr/bin/python3
"""Composes the Face Detection workload's photograph (assets/workload/detection-workload.png).

Scaled grey copies of one portrait (head and shoulders) stand on a seeded,
mottled studio backdrop, so the picture holds real frontal faces at several
sizes, from about 85 to 230 pixels wide, and a plain background between them.
The portrait is python3-skimage's astronaut.png (a NASA photograph released
into the public domain). The result is an 8-bit grey PNG of 1280 x 720 pixels.

It was run once and its output committed; run it again only to change the
picture (the output is the same for the same input and package versions):

    /usr/bin/python3 tools/detection-image/compose.py \\
        /usr/lib/python3/dist-packages/skimage/data/astronaut.png \\
        assets/workload/detection-workload.png

Needs python3-numpy, python3-pil and python3-skimage (for the input file and
the resampling). Not part of the build.
"""
import sys

import numpy as np
from PIL import Image
from skimage.transform import rescale

WIDTH, HEIGHT = 1280, 720
SEED = 20261213
# The portrait crop of the 512 x 512 source: rows, columns.
CROP = (slice(10, 300), slice(120, 330))
# (scale, left column, top row, mirrored) of each copy, smallest first. The
# sizes and places are ones where the workload's detector (which scales its
# features by truncation, without correcting their areas) finds every face; the
# picture was checked with it after every change.
COPIES = [
    (0.78, 40, 40, False),
    (0.78, 40, 444, False),
    (1.50, 250, 150, False),
    (2.10, 760, 70, True),
]


def backdrop(rng):
    """A smooth mottled grey: octaves of bilinearly upsampled noise."""
    out = np.zeros((HEIGHT, WIDTH))
    weight = 1.0
    for cells in (4, 8, 16, 32, 64):
        grid = rng.random((cells + 1, cells + 1))
        layer = rescale(grid, (HEIGHT / cells, WIDTH / cells), order=1, mode="edge")
        out += weight * layer[:HEIGHT, :WIDTH]
        weight *= 0.5
    out = (out - out.min()) / (out.max() - out.min())
    # A light vertical falloff, like a lit studio wall.
    shade = np.linspace(1.0, 0.8, HEIGHT)[:, None]
    return (70 + 90 * out) * shade


def feather(h, w):
    """An elliptical mask, 1 inside, fading to 0 at the border of the copy."""
    y = (np.arange(h) + 0.5) / h * 2 - 1
    x = (np.arange(w) + 0.5) / w * 2 - 1
    r = np.sqrt(x[None, :] ** 2 + (y[:, None] * 0.9) ** 2)
    return np.clip((1.05 - r) / 0.2, 0.0, 1.0)


def main():
    if len(sys.argv) != 3:
        sys.exit("usage: compose.py <astronaut.png> <output.png>")
    source = np.asarray(Image.open(sys.argv[1]).convert("L"), dtype=np.float64)
    portrait = source[CROP]
    rng = np.random.default_rng(SEED)
    canvas = backdrop(rng)
    for scale, left, top, mirrored in COPIES:
        copy = rescale(portrait, scale, order=3, mode="reflect", anti_aliasing=scale < 1,
                       preserve_range=True)
        if mirrored:
            copy = copy[:, ::-1]
        h, w = copy.shape
        assert top + h <= HEIGHT and left + w <= WIDTH, (scale, h, w)
        mask = feather(h, w)
        region = canvas[top:top + h, left:left + w]
        canvas[top:top + h, left:left + w] = region * (1 - mask) + copy * mask
    # A faint seeded grain keeps the backdrop from banding.
    canvas += rng.normal(0.0, 0.6, canvas.shape)
    grey = np.clip(np.rint(canvas), 0, 255).astype(np.uint8)
    Image.fromarray(grey, mode="L").save(sys.argv[2], optimize=True)


if __name__ == "__main__":
    main()
