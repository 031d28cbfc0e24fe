#!/bin/sh
# Regenerates assets/workload/llvm/stb_vorbis.ll, the LLVM workload's input: the
# public-domain Ogg Vorbis decoder of Debian's libstb-dev (v1.22, package
# 0.0~git20220908.8b5f1f3+ds-1) compiled by clang 15 to textual IR for 32-bit ARM.
# The ARM C library is not installed here, so the few declarations the decoder
# needs come from include/ beside this script. Needs clang-15 and libstb-dev
# (development only; the build reads the committed file).
#
# After changing the IR, print the new expected digest with
#   build/bin/llvm-digest assets/workload/llvm/stb_vorbis.ll
# and put it into kStbVorbisDigest in src/quillmark/workload/text/llvm_workload.cc.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "$here/../.." && pwd)
out="$root/assets/workload/llvm/stb_vorbis.ll"
mkdir -p "$(dirname "$out")"
cd /usr/include/stb
clang-15 --target=armv7-none-linux-androideabi -mcpu=cortex-a5 -O1 \
  -DSTB_VORBIS_NO_STDIO -nostdlibinc -isystem "$here/include" \
  -x c -S -emit-llvm stb_vorbis.h -o "$out"
echo "wrote $out"
