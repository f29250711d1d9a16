#!/bin/sh
# Start-up of the main window under Xvfb with a window manager (openbox),
# warm, with each General MIDI soundfont the machine has of Debian's small
# and large ones (TimGM6mb, FluidR3), beside the toolkit's empty window
# timed in the same run: the starts of the three take turns, 24 of each, and
# the last 21 count (the first 3 warm the caches). Each start's clock starts
# before its process. Medians of:
#   map            launch to the main window viewable, seen from outside by
#                  map_watch (for the empty window: its window)
#   first paint    launch to the fretboard painted with C Major (chosen at
#                  once, as a user's first two clicks; for the empty window:
#                  its paint)
#   ratios         map and first paint over the empty window's (goal: 1.5 or
#                  less for both)
#   stall          the longest the user-interface thread went without
#                  turning to its events in the two seconds from the first
#                  paint (goal: under 50 ms); beside it the empty window's,
#                  watched alike, which is the machine's own (a busy or
#                  virtual machine leaves a waiting thread unrun for tens of
#                  ms), and the most processor time the thread took in one
#                  such gap: the program's own work (on a virtual machine
#                  the host's pauses may count in it too)
#   MIDI ready     launch to the built-in synthesizer ready to sound
#   memory         resident once the synthesizer has loaded its soundfont,
#                  and after one strum (goals: under 60 MiB with TimGM6mb,
#                  under 80 MiB with FluidR3, after the strum)
# Sound goes to a PulseAudio null sink, which paces the synthesizer as a
# desktop's sound server does, kept awake by a quiet stream as a sound card
# is. Without pulseaudio, pactl and pacat it goes to ALSA's
# null device, which paces nothing: the synthesizer's sound thread then spins
# on a core of its own from the moment it starts, and the benchmark says so.
set -eu
cd "$(dirname "$0")/.."
BUILD="${BUILD:-build}"
RUNS=24
KEPT=21
cmake --build "$BUILD" --target startup_probe empty_window_probe map_watch >/dev/null
probe="$(pwd)/$BUILD/bench/startup_probe"
empty="$(pwd)/$BUILD/bench/empty_window_probe"
watch="$(pwd)/$BUILD/bench/map_watch"
SF2=/usr/share/sounds/sf2

tmp="$(mktemp -d)"
server=""
awake=""
cleanup() {
    [ -n "$awake" ] && kill "$awake" 2>/dev/null
    [ -n "$server" ] && kill "$server" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
trap 'exit 1' INT TERM
. scripts/private-session.sh
private_session "$tmp"
sound="ALSA's null device (no pulseaudio, pactl and pacat: the synthesizer's sound thread spins on it)"
if command -v pulseaudio >/dev/null && command -v pactl >/dev/null && command -v pacat >/dev/null; then
    # ALSA's default device (the one FluidSynth picks first) goes to the
    # sound server, as on a desktop; without ALSA's pulse plugin FluidSynth
    # reaches it through its own PulseAudio driver.
    if ls /usr/lib/*/alsa-lib/libasound_module_pcm_pulse.so >/dev/null 2>&1; then
        printf 'pcm.!default { type pulse }\nctl.!default { type pulse }\n' >"$tmp/asound.conf"
    else
        printf 'pcm.!default { type null }\nctl.!default { type hw card 0 }\n' >"$tmp/asound.conf"
    fi
    export HOME="$tmp" PULSE_SERVER="unix:$tmp/pulse.socket"
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --log-target=file:"$tmp/pulse.log" \
        --load="module-null-sink sink_name=bench" \
        --load="module-native-protocol-unix socket=$tmp/pulse.socket auth-anonymous=1" &
    server=$!
    i=0
    until pactl info >/dev/null 2>&1; do
        i=$((i + 1))
        [ "$i" -lt 100 ] || { echo "startup.sh: the sound server did not start:"; cat "$tmp/pulse.log"; exit 1; }
        sleep 0.1
    done
    # A quiet stream keeps the sink awake: an idle null sink looks for new
    # streams only every 2 s, which no sound card does (the synthesizer
    # would be ready up to 2 s late).
    pacat --raw --latency-msec=20 -d bench /dev/zero &
    awake=$!
    sound="a PulseAudio null sink kept awake"
fi
wm="none"
command -v openbox >/dev/null && wm="openbox"

sf_list=""
for sf in TimGM6mb FluidR3_GM; do
    [ -f "$SF2/$sf.sf2" ] && sf_list="$sf_list $sf"
done
cat >"$tmp/runs.sh" <<SCRIPT
#!/bin/sh
set -u
if [ "$wm" = openbox ]; then
    openbox >"$tmp/wm.log" 2>&1 &
    i=0
    until xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; do
        i=\$((i + 1)); [ \$i -lt 200 ] || break; sleep 0.05
    done
fi
"$watch" >"$tmp/maps.txt" &
watcher=\$!
until grep -q ready "$tmp/maps.txt" 2>/dev/null; do sleep 0.01; done
# One start: \$1 the result file, then the command. Its line gets the time
# from launch to its first ordinary window viewable.
start() {
    out=\$1; shift
    launch=\$(date +%s%N)
    line=\$(QF_LAUNCH_NS=\$launch timeout 60 "\$@" 2>/dev/null || true)
    [ -n "\$line" ] || return 0
    map=""
    polls=0
    while [ -z "\$map" ] && [ \$polls -lt 100 ]; do
        map=\$(awk -v t=\$launch '\$1 > t && / type=NORMAL / { printf "%.1f", (\$1 - t) / 1e6; exit }' "$tmp/maps.txt")
        [ -n "\$map" ] || sleep 0.01
        polls=\$((polls + 1))
    done
    echo "\$line map_ms=\${map:-none}" >>"\$out"
}
# The order turns each round: a start right after the empty window's ran
# some ms slower, whichever came there.
order="empty$sf_list"
i=0
while [ \$i -lt $RUNS ]; do
    for what in \$order; do
        if [ "\$what" = empty ]; then
            start "$tmp/empty-all.txt" "$empty"
        else
            QF_SOUNDFONT="$SF2/\$what.sf2" start "$tmp/\$what-all.txt" "$probe"
        fi
    done
    order="\${order#* } \${order%% *}"
    i=\$((i + 1))
done
kill \$watcher
SCRIPT
chmod +x "$tmp/runs.sh"
# -noreset: the server would otherwise start afresh (and compile its keymap)
# whenever the last client has gone, that is between two starts.
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
# A session bus, as a desktop has (without one the toolkit tries to start one).
bus=""
command -v dbus-run-session >/dev/null && bus="dbus-run-session --"
xvfb-run -a -s "-noreset -screen 0 1280x800x24" $bus "$tmp/runs.sh"
tail -n $KEPT "$tmp/empty-all.txt" >"$tmp/empty.txt"

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
field() { sed -n "s/.*$1=\([0-9.]*\).*/\1/p" "$2"; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "?" }'; }
empty_map=$(field map_ms "$tmp/empty.txt" | median)
empty_paint=$(field startup_ms "$tmp/empty.txt" | median)
echo "start-up under Xvfb, window manager: $wm, sound: $sound; load before: $load_before"
for sf in TimGM6mb FluidR3_GM; do
    if [ ! -f "$tmp/$sf-all.txt" ]; then
        echo "main window start-up with $sf: skipped ($SF2/$sf.sf2 is not installed)"
        continue
    fi
    out="$tmp/$sf.txt"
    tail -n $KEPT "$tmp/$sf-all.txt" >"$out"
    map=$(field map_ms "$out" | median)
    paint=$(field startup_ms "$out" | median)
    echo "main window start-up with $sf, warm, median of $(wc -l <"$out") starts, the empty window's of $(wc -l <"$tmp/empty.txt") between them:"
    echo "  launch to the main window viewable:  $map ms, the empty window $empty_map ms: ratio $(ratio "$map" "$empty_map")   (goal: 1.5 or less)"
    echo "  launch to C Major painted:           $paint ms, the empty window $empty_paint ms: ratio $(ratio "$paint" "$empty_paint")   (goal: 1.5 or less)"
    echo "  processor time until then:           $(field cpu_ms "$out" | median) ms, the empty window $(field cpu_ms "$tmp/empty.txt" | median) ms"
    echo "  longest stall in 2 s from then:      $(field stall_ms "$out" | median) ms, at most $(field stall_ms "$out" | sort -n | tail -n 1) ms   (goal: under 50 ms)"
    echo "    the empty window's, the machine's:  $(field stall_ms "$tmp/empty.txt" | median) ms, at most $(field stall_ms "$tmp/empty.txt" | sort -n | tail -n 1) ms"
    echo "    the thread's own time in one gap:   $(field busy_ms "$out" | median) ms, at most $(field busy_ms "$out" | sort -n | tail -n 1) ms; the empty window's $(field busy_ms "$tmp/empty.txt" | median) ms"
    echo "  launch to MIDI output ready:         $(field midi_ms "$out" | median) ms   (after the first paint)"
    echo "  resident memory, synthesizer on:     $(field rss_mib "$out" | median) MiB"
    echo "  resident memory after one strum:     $(field strum_mib "$out" | median) MiB  (goal: under 60 MiB with TimGM6mb, 80 MiB with FluidR3)"
    echo "  synthesizer opened in $(field synth "$out" | grep -c 1) of $(wc -l <"$out") starts"
done
echo "load after: $(cut -d' ' -f1-3 /proc/loadavg)"
