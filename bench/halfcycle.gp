# Half-cycle errors per punch interval: how far each half of a punch is from P/2, sorted.
# Usage: gnuplot -c halfcycle.gp DATA_DIR OUTPUT.png
set terminal pngcairo size 1200,800 font "sans,10"
set output ARG2
set multiplot layout 2,2 title "Half-cycle error |half-cycle - P/2|, sorted\nLinux: X server time stamps (1 ms resolution); Windows under Wine: performance counter in a low-level keyboard hook"
set xlabel "share of half-cycles (%)"
set ylabel "error (ms)"
set yrange [0:*]
set grid
set key top left
# One colour per tool and platform, the same in every panel.
colours = "#1f77b4 #d62728 #ff7f0e #2ca02c"
do for [interval in "20 50 100 800"] {
  set title sprintf("P = %s ms", interval)
  file = sprintf("%s/bench-errors-%s.dat", ARG1, interval)
  plot for [i=0:3] file index i using 1:2 with steps lw 2 lc rgb word(colours, i + 1) \
    title columnheader(1)
}
unset multiplot
