# Half-cycle errors of every measured run, sorted: how far each half of a punch is from P/2.
# Usage: gnuplot -c halfcycle.gp ERRORS.dat OUTPUT.png
set terminal pngcairo size 960,540 font "sans,10"
set output ARG2
set title "Half-cycle error, sorted (server time stamps, 1 ms resolution)"
set xlabel "share of half-cycles (%)"
set ylabel "|half-cycle - P/2| (ms)"
set yrange [0:*]
set key outside right
set grid
# The peer dashed.
plot for [i=0:*] ARG1 index i using 1:2 with steps lw 2 dt 1 + (i < 8 && i % 2 == 1) \
  title columnheader(1)
