#!/usr/bin/env bash
# Makes the small media files the player tests use: two 3-second clips, a 30-second one to seek
# in, and PAL DVD-Video folders: a plain one (DVD), an authored one with four chapters, English
# and German sound and English subtitles (DVD-AUTHORED), one of two titles (DVD-TWO-TITLES, and
# as a disc image, two-titles.iso) and the authored one with its video sectors scrambled as a CSS
# disc's are (DVD-SCRAMBLED). Usage: make-test-media.sh OUTDIR. Files already made are kept, so
# a second run is quick.
set -euo pipefail

out="${1:?usage: make-test-media.sh OUTDIR}"
mkdir -p "$out"
ff=(ffmpeg -hide_banner -loglevel error -nostdin -y)

# Written under a temporary name and renamed, so an interrupted run never leaves a half file.
make_clip() {
    local name="$1" pattern="$2" tone="$3" seconds="${4:-3}"
    [[ -s "$out/$name" ]] && return
    "${ff[@]}" -f lavfi -i "$pattern=size=270x198:rate=25" \
        -f lavfi -i "sine=frequency=$tone:sample_rate=48000" -t "$seconds" \
        -pix_fmt yuv420p -c:v libvpx-vp9 -deadline realtime -cpu-used 8 -b:v 200k \
        -c:a libopus -f webm "$out/.$name.part"
    mv "$out/.$name.part" "$out/$name"
}

make_dvd() {
    [[ -s "$out/DVD/VIDEO_TS/VIDEO_TS.IFO" ]] && return
    local work="$out/.dvd-work"
    rm -rf "$work" "$out/DVD"
    mkdir -p "$work"
    "${ff[@]}" -f lavfi -i "testsrc=size=720x576:rate=25" \
        -f lavfi -i "sine=frequency=440:sample_rate=48000" -t 3 \
        -target pal-dvd -aspect 4:3 "$work/title.mpg"
    VIDEO_FORMAT=PAL dvdauthor -o "$work/DVD" -t "$work/title.mpg" >/dev/null 2>&1
    VIDEO_FORMAT=PAL dvdauthor -o "$work/DVD" -T >/dev/null 2>&1
    mv "$work/DVD" "$out/DVD"
    rm -rf "$work"
}

# A PAL title of the test picture at a low rate, with one sine tone per audio track.
make_title() {
    local file="$1" pattern="$2" seconds="$3"
    shift 3
    local inputs=(-f lavfi -i "$pattern=size=720x576:rate=25") maps=(-map 0:v)
    local n=1
    for tone in "$@"; do
        inputs+=(-f lavfi -i "sine=frequency=$tone:sample_rate=48000")
        maps+=(-map "$n:a")
        n=$((n + 1))
    done
    "${ff[@]}" "${inputs[@]}" -t "$seconds" "${maps[@]}" -target pal-dvd -aspect 4:3 \
        -b:v 1500k -maxrate 3000k "$file"
}

# dvdauthor from its XML; the folder appears whole or not at all.
author_dvd() {
    local name="$1" xml="$2" work="$3"
    rm -rf "$work/DVD" "$out/$name"
    VIDEO_FORMAT=PAL dvdauthor -o "$work/DVD" -x "$xml" >/dev/null 2>&1
    mv "$work/DVD" "$out/$name"
}

# 20 seconds, chapters at 0, 5, 10 and 15 s, sound in English (440 Hz) and German (1 kHz), and
# an English subtitle: a white bar across the lower picture, one per second as subtitle lines
# come, so that a subtitle chosen while the disc plays shows within a second.
make_authored_dvd() {
    [[ -s "$out/DVD-AUTHORED/VIDEO_TS/VIDEO_TS.IFO" ]] && return
    local work="$out/.authored-work"
    rm -rf "$work"
    mkdir -p "$work"
    make_title "$work/title.mpg" testsrc 20 440 1000
    "${ff[@]}" -f lavfi -i "color=c=black:s=720x576,drawbox=x=160:y=470:w=400:h=60:color=white:t=fill" \
        -frames:v 1 "$work/subtitle.png"
    {
        echo "<subpictures><stream>"
        for second in $(seq 0 19); do
            printf '<spu start="00:00:%02d.00" end="00:00:%02d.96" image="%s" transparent="000000" force="yes"/>\n' \
                "$second" "$second" "$work/subtitle.png"
        done
        echo "</stream></subpictures>"
    } >"$work/subtitle.xml"
    spumux -s 0 "$work/subtitle.xml" <"$work/title.mpg" >"$work/subtitled.mpg" 2>/dev/null
    cat >"$work/dvd.xml" <<XML
<dvdauthor><vmgm/><titleset><titles>
  <audio lang="en"/><audio lang="de"/><subpicture lang="en"/>
  <pgc><vob file="$work/subtitled.mpg" chapters="0,0:05,0:10,0:15"/></pgc>
</titles></titleset></dvdauthor>
XML
    author_dvd DVD-AUTHORED "$work/dvd.xml" "$work"
    rm -rf "$work"
}

# Title 1 of 4 seconds, title 2 of 7 seconds (the longest, which a bare dvd:// plays).
make_two_title_dvd() {
    [[ -s "$out/DVD-TWO-TITLES/VIDEO_TS/VIDEO_TS.IFO" ]] && return
    local work="$out/.two-titles-work"
    rm -rf "$work"
    mkdir -p "$work"
    make_title "$work/one.mpg" testsrc 4 440
    make_title "$work/two.mpg" smptebars 7 660
    cat >"$work/dvd.xml" <<XML
<dvdauthor><vmgm/><titleset><titles>
  <pgc><vob file="$work/one.mpg"/></pgc>
  <pgc><vob file="$work/two.mpg"/></pgc>
</titles></titleset></dvdauthor>
XML
    author_dvd DVD-TWO-TITLES "$work/dvd.xml" "$work"
    rm -rf "$work"
}

# The two-title disc as a drive's device reads it: a UDF/ISO 9660 bridge image.
make_two_title_image() {
    [[ -s "$out/two-titles.iso" ]] && return
    genisoimage -quiet -input-charset utf-8 -dvd-video -udf -V TWO_TITLES \
        -o "$out/.two-titles.iso.part" "$out/DVD-TWO-TITLES"
    mv "$out/.two-titles.iso.part" "$out/two-titles.iso"
}

# The authored disc as a CSS disc reads without a key: in every video and sound pack the PES
# scrambling bits are set and the bytes past the sector's first 128 are garbled.
make_scrambled_dvd() {
    [[ -s "$out/DVD-SCRAMBLED/VIDEO_TS/VIDEO_TS.IFO" ]] && return
    rm -rf "$out/.scrambled" "$out/DVD-SCRAMBLED"
    cp -r "$out/DVD-AUTHORED" "$out/.scrambled"
    perl -e '
        my $file = shift;
        open(my $vob, "+<:raw", $file) or die "$file: $!";
        my $sector;
        for (my $at = 0; read($vob, $sector, 2048) == 2048; $at += 2048) {
            next unless substr($sector, 0, 4) eq "\x00\x00\x01\xba";
            my $pes = 14 + (ord(substr($sector, 13, 1)) & 7);
            my $stream = ord(substr($sector, $pes + 3, 1));
            next unless $stream == 0xe0 || $stream == 0xbd || ($stream & 0xe0) == 0xc0;
            substr($sector, $pes + 6, 1) = chr(ord(substr($sector, $pes + 6, 1)) | 0x10);
            my $seed = $at;
            for my $i (128 .. 2047) {
                $seed = ($seed * 1103515245 + 12345) & 0x7fffffff;
                substr($sector, $i, 1) = chr(ord(substr($sector, $i, 1)) ^ ($seed >> 16 & 0xff));
            }
            seek($vob, $at, 0);
            print $vob $sector;
            seek($vob, $at + 2048, 0);
        }
    ' "$out/.scrambled/VIDEO_TS/VTS_01_1.VOB"
    mv "$out/.scrambled" "$out/DVD-SCRAMBLED"
}

make_clip clip.webm testsrc 440
make_clip clip2.webm smptebars 880
make_clip long.webm testsrc 660 30
make_dvd
make_authored_dvd
make_two_title_dvd
make_two_title_image
make_scrambled_dvd
