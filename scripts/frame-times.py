# gdb -batch -x frame-times.py --args eagleguard ...: wall time between the starts of two
# frames (eg::Scene::Frame), printed as "frames N max_ms M mean_ms A" at exit.
import gdb, time
times = []
class FrameStart(gdb.Breakpoint):
    def stop(self):
        times.append(time.monotonic())
        return False
gdb.execute("set pagination off")
gdb.execute("set confirm off")
FrameStart("eg::Scene::Frame")
gdb.execute("run")
gaps = [b - a for a, b in zip(times, times[1:])]
if gaps:
    print("frames %d max_ms %.1f mean_ms %.2f" % (len(times), 1000 * max(gaps), 1000 * sum(gaps) / len(gaps)))
