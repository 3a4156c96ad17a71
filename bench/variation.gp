# Press-to-press gaps at P = 100 ms and 20 % variation: Keyhammer's against a peer's random sleep.
# Usage: gnuplot -c variation.gp DATA_FILE OUTPUT.png
set terminal pngcairo size 900,500 font "sans,10"
set output ARG2
set title "Press-to-press gaps, P = 100 ms, 20 % variation (X server time stamps)"
set xlabel "gap (ms)"
set ylabel "presses"
set xrange [70:160]
set grid
set style fill transparent solid 0.5
bin(x) = 2 * floor(x / 2) + 1
set boxwidth 1.8
plot for [i=0:1] ARG1 index i using (bin($1)):(1) smooth frequency with boxes \
  lc rgb word("#1f77b4 #d62728", i + 1) title columnheader(1)
