# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by the packing benchmarks: make_mixed_set DIR [SCALE] writes a generated mixed home
# folder (about 330 MB at SCALE 1, the default): incompressible "photos" and "videos", many
# small .gz files, and text; SCALE (such as 0.2) scales every count.
make_mixed_set() {
    python3 - "$1" "${2:-1}" <<'PY'
import gzip, os, random, sys
root = sys.argv[1]
scale = float(sys.argv[2])
def count(n):
    return max(1, round(n * scale))
random.seed(20)
def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)
# Photos and videos: random bytes, as compressed media are to a packer.
for i in range(count(120)):
    write(f"{root}/Pictures/IMG_{i:04d}.jpg", random.randbytes(1_000_000 + 7919 * i))
for i in range(count(3)):
    write(f"{root}/Videos/clip{i}.mp4", random.randbytes(45_000_000))
# Many small .gz files, as /usr/share/doc has them.
words = [bytes(random.choices(b"abcdefghijklmnopqrstuvwxyz", k=random.randint(2, 10))) for _ in range(5000)]
def text(size):
    out, n = [], 0
    while n < size:
        line = b" ".join(random.choices(words, k=12)) + b"\n"
        out.append(line)
        n += len(line)
    return b"".join(out)
for i in range(count(2500)):
    write(f"{root}/doc/pkg{i // 10}/changelog{i % 10}.gz", gzip.compress(text(random.randint(4_000, 40_000)), 9))
# Text: sources and notes.
for i in range(count(1500)):
    write(f"{root}/Documents/notes/n{i}.txt", text(random.randint(5_000, 60_000)))
PY
}
