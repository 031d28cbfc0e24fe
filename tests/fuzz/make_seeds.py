#!/usr/bin/env python3
"""Writes the seed corpora of the fuzz targets (corpus/<target>/). The seeds are
committed; run this again only to change them. Each seed is a small, valid or
nearly valid input of its parser, so the fuzzer starts from the formats' real
shapes instead of discovering them byte by byte."""
import bz2
import json
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))


def write(target, name, data):
    directory = os.path.join(HERE, "corpus", target)
    os.makedirs(directory, exist_ok=True)
    if isinstance(data, str):
        data = data.encode()
    with open(os.path.join(directory, name), "wb") as f:
        f.write(data)


# --- frames: [payload size u32 BE][type u32 BE][payload] ---------------------
def frame(kind, payload=b""):
    return struct.pack(">II", len(payload), kind) + payload


def text(s):
    s = s.encode() if isinstance(s, str) else s
    return struct.pack(">I", len(s)) + s


def u32(v):
    return struct.pack(">I", v)


frames = {
    "battery": frame(0, text("Connect the power adapter")),
    "cancel": frame(1),
    "error": frame(2, text("Workload failed") + text("details")),
    "progress": frame(3, text("Image Compression") + u32(420)),
    "stress_progress": frame(4, u32(12) + u32(0) + u32(3100) + u32(3300) + u32(3050)),
    "benchmark": frame(5, text('{"document_type": 1, "score": 1000}')),
    "stress": frame(6, text('{"document_type": 5}')),
}
for name, data in frames.items():
    write("frames", name, data)
write("frames", "run", frames["progress"] * 3 + frames["stress_progress"] + frames["benchmark"])
write("frames", "long_text", frame(5, text("x" * 3000)))
write("frames", "cut_short", frames["error"] + frames["progress"][:-3])
write("frames", "short_string", frame(2, u32(100) + b"abc"))
write("frames", "oversized", frames["cancel"] + struct.pack(">II", 0x10000001, 5) + b"rest")
write("frames", "unknown_type", frame(77, u32(1) + u32(2)))


# --- archive: LE u32s; header [?][dir offset][dir size], entries, directory --
def archive(entries):
    """entries: (name, content bytes, compress?, size override or None); with
    compress None the content is already the stored bytes."""
    body = b""
    directory = b""
    offset = 12
    for name, content, compress, size in entries:
        stored = bz2.compress(content) if compress else content
        if compress is None:
            content = b""
        real_size = len(content) if size is None else size
        name = name.encode()
        directory += struct.pack("<IIII", len(name), offset + len(body), real_size, len(stored))
        directory += bytes(20) + name
        body += stored
    dir_offset = 12 + len(body)
    return struct.pack("<III", 0x52414d51, dir_offset, len(directory)) + body + directory


l10n = b'{"ok": "OK", "saved": "Saved $1 to $2."}'
write("archive", "small", archive([("l10n/en.json", l10n, False, None),
                                   ("asset/baseline.json", b'{"rate": [1.5, 2.5]}', True, None)]))
write("archive", "compressed", archive([("text.txt", b"Quillmark " * 60, True, None)]))
write("archive", "empty", archive([]))
write("archive", "duplicate", archive([("A.txt", b"first", False, None),
                                       ("a.txt", b"second", False, None)]))
write("archive", "wrong_size", archive([("b.txt", b"abcabcabc" * 10, True, 7)]))
# Expansion far beyond the stored bytes: exact, more than declared, less than
# declared, and a stream cut short.
runs = b"a" * 150000 + b"b" * 50000
write("archive", "expands", archive([("big.bin", runs, True, None)]))
write("archive", "expands_more", archive([("big.bin", runs, True, 100000)]))
write("archive", "expands_less", archive([("big.bin", runs, True, 300000)]))
write("archive", "expands_cut", archive([("big.bin", bz2.compress(runs)[:-10], None, len(runs))]))
damaged = bytearray(archive([("c.txt", b"data", False, None), ("d.txt", b"more", False, None)]))
damaged[12 + 8 + 4:12 + 8 + 8] = struct.pack("<I", 0x7ffffff0)  # first entry's offset
write("archive", "beyond_end", bytes(damaged))

# --- template: template text, optionally "\n#partial\n" and the partial -------
templates = {
    "variables": "<p>{{title}} {{ zero }} {{big}} {{count}} {{ratio}} {{pi}} {{nothing}}</p>",
    "sections": "{{#rows}}<tr>{{>row}}</tr>{{/rows}}{{^none}}none{{/}}{{^missing}}missing{{/}}",
    "subscript": "{{#rows[1]}}{{name}}{{/}}{{#mixed[ 3 ]}}{{score}}{{/}}{{#rows[-1]}}x{{/}}",
    "partials": "{{>title}}{{>rows}}{{>text}}{{>unclosed}}end",
    "self": "{{>self}}",
    "chain": "{{>chain0}}",
    "stray_close": "a{{/}}b{{/x}}{{#nested}}{{title}}",
    "unclosed": "text {{title}} {{#rows",
    "strings": "{{$greeting}} {{$price}} {{$plain}} {{$unknown}} {{$dollar_end}}",
    "with_partial": "{{#nested}}{{>input}}{{/}}\n#partial\n[{{title}} {{#nested}}{{name}}{{/}}]",
    "zero_byte": "before{{title}}\0{{>self}}",
}
for name, data in templates.items():
    write("template", name, data)

# --- string_table: 'J' + JSON, or four zero-ended arguments and the text ------
write("string_table", "json", b"J" + l10n)
write("string_table", "json_bad_member", b'J{"a": "x$1", "b": 3, "c": "y"}')
write("string_table", "json_array", b'J["a", "b"]')
write("string_table", "placeholders", b"Ann\0Bob\0\0$9\0$1 met $2 ($3) $4 for $$5 $x $")
write("string_table", "no_args", b"Saved $1 to $2.")
write("string_table", "dollars", b"a\0b\0c\0d\0$$$$1$$$")

# --- json ---------------------------------------------------------------------
write("json", "object", json.dumps({
    "document_type": 1, "name": "Processor", "score": 1234.5, "negative": -7,
    "big": 9223372036854775807, "flag": True, "none": None,
    "list": [1, 2.5, "three", [], {}, None, False],
    "nested": {"a": {"b": {"c": [0]}}}, "unicode": "\u00e9\u4e2d\U0001f600"}))
write("json", "array", "[1, -2, 3.0e10, \"x\", null, true, [[[]]]]")
write("json", "zero_key", '{"a\\u0000b": 1, "a": 2, "s": "x\\u0000y"}')
write("json", "duplicate", '{"k": 1, "k": "two"}')
write("json", "bad", '{"unterminated": [1, 2')

# --- document: result documents as JSON --------------------------------------
def document(doc_type, **extra):
    doc = {
        "document_type": doc_type, "document_version": 4, "branch": "main",
        "browser": {"url": "https://results.example/view/1"}, "build": 17,
        "checksum": "0" * 40, "commit": "abcdef0123",
        "options": {"iterations": 1, "cpu_workers": 8, "memory_workers": 2, "workload_gap": 0},
        "platform": {"os": "Debian GNU/Linux 12", "architecture": "x86_64", "bits": 64},
        "processor_frequency": {"minimum": 800, "maximum": 4200, "median": 3600, "mean": 3550.5,
                                "stddev": 120.25, "frequencies": [3600, 3500, 3700]},
        "runtime": 61.5, "system_uuid": "4c4c4544-0031-3510-8051-b7c04f4a4d31",
        "timestamp": "2024-05-01T10:00:00Z", "uuid": "0f8fad5b-d9cb-469f-a165-70867728950e",
        "version": "Quillmark 4.0.0",
        "metrics": [{"id": 1, "name": "Processor", "value": "Example CPU <8 cores> & more",
                     "ivalue": 8, "fvalue": 3.5},
                    {"id": 2, "name": "Memory", "value": "16 GB", "ivalue": 17179869184}],
    }
    doc.update(extra)
    return json.dumps(doc, indent=2)


for t in range(7):
    write("document", "type%d" % t, document(t))
write("document", "stand_in_rows", document(
    0, score=1234, total=-5, ratio=0.25, rates=[1.5, -2.0, 1e300], ids=[1, -1, 9007199254740993],
    note="not in the digest",
    statuses=[{"online": 8, "offline": 0, "maximum_frequency": 4200, "frequencies": [1, 2]}],
    status={"online": 4, "offline": 4, "maximum_frequency": 0, "frequencies": []}))
write("document", "wrong_types", document(4, build="17", runtime="fast", metrics={"id": 1},
                                          platform=[], uuid=7))
minimal = json.loads(document(4))
for key in ("browser", "options", "platform", "processor_frequency"):
    del minimal[key]
write("document", "minimal", json.dumps(minimal))
missing = json.loads(document(4))
del missing["uuid"]
write("document", "missing_uuid", json.dumps(missing))
write("document", "unknown_type", document(99))
write("document", "not_object", "[1, 2, 3]")
write("document", "battery_run", document(
    5, runtime=360.0, multicore_rate=0.0, multicore_score=0, score=950, valid=1, sections=[],
    initial_battery_level=100, final_battery_level=90, iterations=6012, iterations_second=16.7,
    raw_score=100, confidence=0, cycles=-1, end_status=0,
    battery_options={"battery_benchmark_type": 1, "screen_dim": 1},
    results=[{"battery_level": 100 - i, "battery_state": 1, "timestamp": 36 * i,
              "iterations": 601 * i, "duty_cycle": 50.0, "work": 10.0 * i,
              "runtime_mean": 0.1, "runtime_stddev": 0.01, "runtime_target": 0.1,
              "brightness_level": 40, "power_mode": 0} for i in range(11)]))
write("document", "stress_run", document(
    2, score=1383, results=[{"score": s, "runtime": 61.5, "timestamp": 61.5 * (i + 1)}
                            for i, s in enumerate([1510, 1456, 1377, 1322, 1299])]))
write("document", "thermal_run", document(
    6, results=[{"timestamp": 5.0 * i, "core": i % 4, "frequency": 4700 - 90 * i,
                 "frequencies": [4700 - 90 * i] * (1 + i % 3), "runtime_target": 0.25,
                 "runtime_mean": 0.25 + 0.004 * i, "runtime_stddev": 0.001}
                for i in range(6)]))

# Inputs that once broke a property, kept as they are (this script does not
# write them: they carry digests made with the build's default checksum
# constants) so that every regression pass replays them.
#   laundered_stress: what a fuzz run found, rebuilt from stress_run: figures
#   retyped (a real mean, integer samples) under the digest of the values an
#   older reader took from them (the mean as 0); it read as not genuine, and
#   its own JSON form read back as genuine.
FOUND_BY_FUZZING = {"document": ["laundered_stress"]}
for target, names in FOUND_BY_FUZZING.items():
    for name in names:
        if not os.path.isfile(os.path.join(HERE, "corpus", target, name)):
            raise SystemExit("corpus/%s/%s is gone: restore it from git" % (target, name))

# --- upload_reply: the result browser server's answer -------------------------
write("upload_reply", "ok", '{"id": 7, "key": 9}')
write("upload_reply", "ok_extra", '{"key": 456, "id": 123, "url": "https://elsewhere.example/"}')
write("upload_reply", "limits", '{"id": -2147483648, "key": 2147483647}')
write("upload_reply", "past_32_bits", '{"id": 4294967303, "key": 9}')
write("upload_reply", "string_id", '{"id": "7", "key": 9}')
write("upload_reply", "real_key", '{"id": 7, "key": 9.0}')
write("upload_reply", "missing_key", '{"id": 7}')
write("upload_reply", "empty_array", "[]")
write("upload_reply", "nested", '{"id": {"id": 1}, "key": [9]}')
write("upload_reply", "html", "<html><body>Service unavailable</body></html>")
write("upload_reply", "duplicate", '{"id": 1, "id": 2, "key": 3}')

# --- sharing_reply: the file-sharing service's token, upload and error replies
write("sharing_reply", "token", '{"access_token": "sl.AbC-12_x", "token_type": "bearer", '
      '"expires_in": 14400, "refresh_token": "r.99", "account_id": "dbid:AAA"}')
write("sharing_reply", "token_refresh", '{"access_token": "sl.new", "token_type": "Bearer", '
      '"expires_in": 14400}')
write("sharing_reply", "token_bad_type", '{"access_token": "x", "token_type": "mac"}')
write("sharing_reply", "token_blank", '{"access_token": "has space\\r\\nX: 1"}')
write("sharing_reply", "upload", '{"name": "Result.qk4", "path_display": "/Result (1).qk4", '
      '"id": "id:a4", "size": 1234, "rev": "015f"}')
write("sharing_reply", "upload_unicode", '{"name": "Z\\u00fcrich.qk4", "size": 0}')
write("sharing_reply", "api_error", '{"error_summary": "expired_access_token/..", '
      '"error": {".tag": "expired_access_token"}}')
write("sharing_reply", "oauth_error", '{"error": "invalid_grant", '
      '"error_description": "code doesn\'t exist"}')
write("sharing_reply", "plain_text", "Service Unavailable\r\n")
write("sharing_reply", "name_path", "../.hidden/a\\b.qk4")
