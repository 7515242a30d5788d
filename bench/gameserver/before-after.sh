#!/usr/bin/env bash
# Two builds of the server through compare.sh in one sitting, taking turns, and the median of
# each figure over the rounds: a before and an after that share the machine's load.
#   bench/gameserver/before-after.sh BEFORE_BUILD AFTER_BUILD [SECONDS] [ROUNDS]
# Both are Release builds with -DDERMAGA_BENCH=ON (compare.sh checks that).
set -euo pipefail
cd "$(dirname "$0")/../.."
[ $# -ge 2 ] || { echo "usage: $0 BEFORE_BUILD AFTER_BUILD [SECONDS] [ROUNDS]" >&2; exit 1; }
before=$1
after=$2
seconds=${3:-10}
rounds=${4:-3}
out=$(mktemp -d /tmp/dermaga-before-after-XXXXXX)
trap 'rm -rf "$out"' EXIT

for round in $(seq "$rounds"); do
  for side in before after; do
    build=$before
    [ "$side" = after ] && build=$after
    bench/gameserver/compare.sh "$build" "$seconds" >"$out/$side.$round"
  done
done
head -1 "$out/before.1"
echo "medians of $rounds rounds; before: $before, after: $after"

# Rows are "name (34 columns) rate p50 p99 errors cpu"; the median of each column per side.
median_rows() {
  awk 'NF >= 5 && $1 != "run" && $0 !~ /^server and nginx/ && $0 !~ /^SubmitSave rate/ {
         name = substr($0, 1, 34); sub(/ +$/, "", name)
         n = split(substr($0, 35), v, " ")
         for (i = 1; i <= n; i++) print name "\t" i "\t" v[i] }' "$@" |
    sort -t$'\t' -k1,1 -k2,2n -k3,3g |
    awk -F'\t' '{ key = $1 "\t" $2; vals[key] = vals[key] " " $3; keys[key] = 1 }
      END { for (k in keys) { m = split(substr(vals[k], 2), a, " "); print k "\t" a[int((m + 1) / 2)] } }'
}
median_rows "$out"/before.[0-9]* >"$out/before.med"
median_rows "$out"/after.[0-9]* >"$out/after.med"

printf '%-34s %21s %17s %17s %21s\n' "run" "per second" "p50 ms" "p99 ms" "CPU µs/req"
printf '%-34s %10s %10s %8s %8s %8s %8s %10s %10s\n' "" before after before after before after before after
awk -F'\t' 'FNR == NR { b[$1 "\t" $2] = $3; next } { a[$1 "\t" $2] = $3; names[$1] = 1 }
  END {
    order[1] = "nginx static 200"; order[2] = "dermaga-server HTTP only (404)"
    order[3] = "SubmitSave 20 KB"; order[4] = "SubmitSave 20 KB at 1,000/s"
    for (i = 1; i <= 4; i++) {
      n = order[i]
      if (!(n in names)) continue
      printf "%-34s %10s %10s %8s %8s %8s %8s %10s %10s\n", n, b[n "\t1"], a[n "\t1"],
        b[n "\t2"], a[n "\t2"], b[n "\t3"], a[n "\t3"], b[n "\t5"], a[n "\t5"]
    }
  }' "$out/before.med" "$out/after.med"
# Shares of nginx's rate, taken within each round and then the median over the rounds.
for side in before after; do
  for f in "$out/$side".[0-9]*; do
    awk '/^nginx static/ { n = $(NF - 4) } /HTTP only/ { h = $(NF - 4) }
         /^SubmitSave 20 KB  / { s = $(NF - 4) } END { printf "%.1f %.1f\n", 100 * h / n, 100 * s / n }' "$f"
  done >"$out/$side.shares"
  http=$(cut -d' ' -f1 "$out/$side.shares" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
  save=$(cut -d' ' -f2 "$out/$side.shares" | sort -g | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }')
  echo "$side: HTTP only (404) at ${http}% of nginx, SubmitSave at ${save}% (medians of the rounds' shares)"
done
echo "rates per round (nginx, 404, SubmitSave, SubmitSave at 1,000/s):"
for side in before after; do
  for f in "$out/$side".[0-9]*; do
    echo "  $side $(awk '/^(nginx|dermaga-server|SubmitSave 20)/ { printf "%s ", $(NF - 4) }' "$f")"
  done
done
