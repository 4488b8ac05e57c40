# Sourced by the end-to-end scripts of the desk pets: the picture of the pet's panel as a hash. Each
# script defines pet() (its panel as "x y width height") and $support.

digest() { read -r px py pw ph < <(pet) || return 1; python3 "$support/x11_tool.py" digest "$px" "$py" "$pw" "$ph"; }
# The picture most of five looks show (a blink may catch one of them).
resting_digest() {
  local i
  for i in 1 2 3 4 5; do digest; sleep 0.15; done | sort | uniq -c | sort -rn | head -1 | awk '{print $2}'
}
picture_is() { [ "$(digest)" = "$1" ]; }
picture_is_not() { local d; d=$(digest) && [ "$d" != "$1" ]; }
