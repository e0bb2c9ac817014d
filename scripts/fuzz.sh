#!/usr/bin/env bash
# Builds the fuzz preset (clang with libFuzzer, AddressSanitizer and UBSan) and runs each fuzz
# target of tests/fuzz for a set time, a few at once.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]     default: 300 seconds, every target
#   FUZZ_JOBS=3                               how many run at the same time
#
# Each target starts from its seeds in tests/fuzz/corpus/ (the clip decoder's WAV seeds are
# made here) and keeps what it learns in build/fuzz/corpus/. A crash leaves its input in
# build/fuzz/findings/TARGET/; turn each into a regular test. The last lines say how many
# inputs each target ran and whether it found anything.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-300}"
shift || true
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  targets=(scene_file data_asset script number_formats svg_size clip_decoder)
fi
jobs="${FUZZ_JOBS:-3}"

cmake --preset fuzz > /dev/null
cmake --build --preset fuzz

# Small WAV files with the header fields the checks look at: PCM of each width, float,
# A-law, an empty data chunk, a chunk after the format.
wav_seed() {  # FILE FORMAT CHANNELS RATE BITS DATA_BYTES
  local file=$1 format=$2 channels=$3 rate=$4 bits=$5 bytes=$6
  local align=$((channels * bits / 8))
  le32() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $((($1 >> 8) & 255)))\\x$(printf %02x $((($1 >> 16) & 255)))\\x$(printf %02x $((($1 >> 24) & 255)))"; }
  le16() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $((($1 >> 8) & 255)))"; }
  {
    printf 'RIFF'; le32 $((36 + bytes)); printf 'WAVEfmt '; le32 16
    le16 "$format"; le16 "$channels"; le32 "$rate"; le32 $((rate * align)); le16 "$align"; le16 "$bits"
    printf 'data'; le32 "$bytes"
    head -c "$bytes" /dev/urandom
  } > "$file"
}

make_wav_seeds() {
  local dir=$1
  wav_seed "$dir/pcm16.wav" 1 2 44100 16 64
  wav_seed "$dir/pcm8.wav" 1 1 8000 8 16
  wav_seed "$dir/pcm24.wav" 1 1 22050 24 30
  wav_seed "$dir/float.wav" 3 1 48000 32 32
  wav_seed "$dir/alaw.wav" 6 1 8000 8 20
  wav_seed "$dir/empty.wav" 1 1 44100 16 0
}

run_target() {
  local name=$1 work="build/fuzz/corpus/$1" found="build/fuzz/findings/$1"
  mkdir -p "$work" "$found"
  cp tests/fuzz/corpus/"$name"/* "$work"/ 2> /dev/null || true
  if [ "$name" = clip_decoder ]; then make_wav_seeds "$work"; fi
  local log="build/fuzz/findings/$name.log"
  set +e
  "build/fuzz/bin/fuzz_$name" -max_total_time="$seconds" -print_final_stats=1 -timeout=10 \
    -artifact_prefix="$found/" "$work" > "$log" 2>&1
  local rc=$?
  set -e
  local runs
  runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' || echo "?")
  local crashes
  crashes=$(find "$found" -type f | wc -l)
  echo "$name: $runs inputs in ${seconds} s, exit $rc, $crashes findings (log: $log)"
}
export -f run_target make_wav_seeds wav_seed
export seconds

printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_target {}'
