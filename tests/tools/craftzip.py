#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the hostile and damaged ZIP archives the restore tests feed in.
# craftzip.py CASE ARCHIVE OUTSIDE: OUTSIDE is a folder beside the target that nothing may reach.
import io
import struct
import sys
import warnings
import zipfile

warnings.simplefilter("ignore")  # duplicate names are the point of one case

case, archive, outside = sys.argv[1], sys.argv[2], sys.argv[3]


def link(zf, name, target):
    info = zipfile.ZipInfo(name)
    info.create_system = 3  # Unix, so that the mode below counts
    info.external_attr = (0o120777 << 16)
    zf.writestr(info, target)


def file(zf, name, data, mode=0o644):
    info = zipfile.ZipInfo(name)
    info.create_system = 3
    info.external_attr = ((0o100000 | mode) << 16)
    info.compress_type = zipfile.ZIP_DEFLATED
    zf.writestr(info, data)


def patch_sizes(data, sizes):
    """Writes the declared uncompressed size of each named entry into both of its headers."""
    data = bytearray(data)
    with zipfile.ZipFile(io.BytesIO(bytes(data))) as zf:
        infos = zf.infolist()
    for info in infos:
        if info.filename not in sizes:
            continue
        struct.pack_into('<I', data, info.header_offset + 22, sizes[info.filename])
    offset = data.find(b'PK\x01\x02')
    while offset >= 0:
        name_length = struct.unpack_from('<H', data, offset + 28)[0]
        name = bytes(data[offset + 46:offset + 46 + name_length]).decode('utf-8', 'surrogateescape')
        if name in sizes:
            struct.pack_into('<I', data, offset + 24, sizes[name])
        offset = data.find(b'PK\x01\x02', offset + 4)
    return bytes(data)


buffer = io.BytesIO()
sizes = {}
with zipfile.ZipFile(buffer, 'w') as zf:
    file(zf, 'kept.txt', b'kept')
    if case == 'dotdot':
        file(zf, '../escape.txt', b'x')
        file(zf, 'a/../../escape2.txt', b'x')
    elif case == 'absolute':
        file(zf, outside + '/absolute.txt', b'x')
    elif case == 'through-link':
        link(zf, 'door', outside)
        file(zf, 'door/through.txt', b'x')
    elif case == 'link-to-root':
        link(zf, 'root', '/')
        file(zf, 'root' + outside + '/through-root.txt', b'x')
    elif case == 'duplicate':
        file(zf, 'twice.txt', b'first')
        file(zf, 'twice.txt', b'second')
    elif case == 'line-break':
        file(zf, 'line\nbreak.txt', b'x')
        file(zf, '../line\nescape.txt', b'x')
    elif case == 'declared-too-large':
        # Far more than any disk holds, in entries of a size that needs no ZIP64.
        for i in range(1000):
            name = 'big%04d.bin' % i
            file(zf, name, b'y')
            sizes[name] = 0xfffffff0
    elif case == 'declared-too-small':
        file(zf, 'bomb.bin', b'\0' * (4 << 20))
        sizes['bomb.bin'] = 16
    elif case == 'truncated':
        for i in range(20):
            file(zf, 'part%02d.bin' % i, bytes(range(256)) * 64, 0o600)
    else:
        sys.exit('unknown case ' + case)
data = patch_sizes(buffer.getvalue(), sizes)
if case == 'truncated':
    data = data[:len(data) // 2]
with open(archive, 'wb') as out:
    out.write(data)
