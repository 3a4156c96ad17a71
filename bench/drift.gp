# Drift: each key event's offset from the ideal grid started at the run's first key-down.
# Usage: gnuplot -c drift.gp DATA_DIR OUTPUT.png
set terminal pngcairo size 1200,800 font "sans,10"
set output ARG2
set multiplot layout 2,2 title "Offset of each key event from the ideal grid (Linux, X server time stamps)\nKeyhammer schedules from the grid; the peers sleep between keys and fall behind"
set xlabel "time since the first key-down (s)"
set ylabel "offset (ms, positive: late)"
set grid
set key top left
colours = "#1f77b4 #d62728 #ff7f0e"
do for [interval in "20 50 100 800"] {
  set title sprintf("P = %s ms", interval)
  file = sprintf("%s/bench-drift-%s.dat", ARG1, interval)
  plot for [i=0:2] file index i using 1:2 with lines lw 2 lc rgb word(colours, i + 1) \
    title columnheader(1)
}
unset multiplot
