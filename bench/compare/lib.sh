# Shared by the screen comparisons; sourced inside the X server they run in (see screen-floor).
# CPU is every thread of a process (the GL driver's raster threads too), in % of one core.

export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-/tmp} ALSOFT_DRIVERS=null SDL_VIDEODRIVER=x11
MEASURE=${MEASURE:-15}

# cpu PID SECONDS: % of one core the process took over that many seconds.
cpu() {
  local a b
  a=$(awk '{print $14+$15}' "/proc/$1/stat"); sleep "$2"; b=$(awk '{print $14+$15}' "/proc/$1/stat")
  echo "scale=1; ($b - $a) * 100 / $(getconf CLK_TCK) / $2" | bc
}

# rss PID: resident MB.
rss() { awk '/VmRSS/{print int($2/1024)}' "/proc/$1/status"; }

# pixel X Y: the game window's pixel as "R G B".
pixel() { import -window "$GAME_WINDOW" -crop "1x1+$1+$2" -depth 8 rgb:- 2>/dev/null | od -An -tu1 | tr -s ' ' | sed 's/^ //;s/ $//'; }

# The title is told by its sky, (41, 173, 255) at the window's (600, 20) and nowhere in play; the
# opening dialogue's box by its paper, (250, 229, 209) at (60, 470).
SKY="41 173 255"
PAPER="250 229 209"

# start_game BINARY [NAME=VALUE...]: the game on a fresh home (no save), GAME_PID and GAME_WINDOW
# set, at its title; false when the window or the title never comes.
start_game() {
  local bin=$1; shift
  GAME_HOME=$(mktemp -d)
  env HOME="$GAME_HOME" XDG_DATA_HOME="$GAME_HOME" "$@" "$bin" >/dev/null 2>&1 & GAME_PID=$!
  GAME_WINDOW=
  for _ in $(seq 60); do
    GAME_WINDOW=$(xdotool search --name '^Pawrindle$' 2>/dev/null | head -1)
    [ -n "$GAME_WINDOW" ] && break; sleep 0.5
  done
  [ -n "$GAME_WINDOW" ] || return 1
  for _ in $(seq 40); do [ "$(pixel 600 20)" = "$SKY" ] && break; sleep 0.5; done
  [ "$(pixel 600 20)" = "$SKY" ]
}

# to_play: NEW GAME chosen; the play screen stands with the opening dialogue up. A press that came
# while the title was still going would close the dialogue, so each press waits up to 10 s for it.
to_play() {
  for _ in 1 2 3; do
    [ "$(pixel 600 20)" = "$SKY" ] || break
    xdotool key --window "$GAME_WINDOW" Return
    for _ in $(seq 20); do sleep 0.5; [ "$(pixel 600 20)" = "$SKY" ] || break; done
  done
  [ "$(pixel 600 20)" != "$SKY" ]
}

# close_dialogue: the opening dialogue, once its box shows, read to its end; false when the box
# never shows or still shows after the presses.
close_dialogue() {
  for _ in $(seq 30); do [ "$(pixel 60 470)" = "$PAPER" ] && break; sleep 0.5; done
  [ "$(pixel 60 470)" = "$PAPER" ] || return 1
  sleep 1
  for _ in $(seq 20); do
    [ "$(pixel 60 470)" = "$PAPER" ] || break
    xdotool key --window "$GAME_WINDOW" Return; sleep 0.8
  done
  sleep 2
  [ "$(pixel 60 470)" != "$PAPER" ]
}

# walk SECONDS: Left and Right held in turns of 1.2 s in the background (WALK_PID): the cat walks
# to and fro and the camera scrolls after it. The cat starts near the map's left edge, where the
# camera stands at its limit for most of a turn; WALK_LEAD=S holds Right S seconds first, so the
# camera follows the cat all the way.
walk() {
  if [ "${WALK_LEAD:-0}" != 0 ]; then
    xdotool keydown --window "$GAME_WINDOW" Right; sleep "$WALK_LEAD"; xdotool keyup --window "$GAME_WINDOW" Right
  fi
  ( end=$((SECONDS + $1))
    while [ $SECONDS -lt "$end" ]; do
      for k in Left Right; do
        xdotool keydown --window "$GAME_WINDOW" $k; sleep 1.2; xdotool keyup --window "$GAME_WINDOW" $k
      done
    done ) & WALK_PID=$!
}

stop_game() { kill "$GAME_PID" 2>/dev/null; wait "$GAME_PID" 2>/dev/null; rm -rf "$GAME_HOME"; }

# floor_program: the floor program built into a temporary folder; its path, or nothing.
floor_program() {
  local dir; dir=$(mktemp -d)
  cc -O2 "$COMPARE_DIR/floor.c" -o "$dir/floor" $(pkg-config --cflags --libs sdl2 epoxy) 2>/dev/null && echo "$dir/floor"
}

# run_floor MODE NAME: the floor program in that mode, measured; prints "NAME: CPU RSS".
run_floor() {
  local p
  MODE=$1 SECONDS=$((MEASURE + 15)) "$FLOOR" & p=$!
  sleep 5; echo "$2: $(cpu $p "$MEASURE") $(rss $p)"
  kill $p 2>/dev/null; wait $p 2>/dev/null
}

# ratio VALUE BASE: VALUE / BASE with two decimals; nothing when either is missing.
ratio() { [ -n "$1" ] && [ -n "$2" ] && printf '%.2f' "$(echo "$1 / $2" | bc -l)"; }

# value OUTPUT NAME: the first number after "NAME:" in the output.
value() { printf '%s\n' "$1" | awk -v k="$2:" '$1==k{print $2; exit}'; }

# inside_x "$@": runs the calling script again inside its own X server unless it already is.
inside_x() {
  if [ -z "${COMPARE_INSIDE_X:-}" ]; then
    command -v xvfb-run >/dev/null || { echo "xvfb-run is missing: apt-get install xvfb xauth" >&2; exit 2; }
    COMPARE_INSIDE_X=1 exec timeout "${COMPARE_TIMEOUT:-900}" xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
  fi
  for tool in xdotool import bc cc pkg-config; do
    command -v $tool >/dev/null || { echo "$tool is missing: apt-get install xdotool imagemagick bc gcc pkg-config libsdl2-dev libepoxy-dev" >&2; exit 2; }
  done
}
