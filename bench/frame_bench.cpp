// What one frame of play costs on memory bitmaps, beside the copies every frame
// must make anyway, and what a level start's field set-up costs.
// Run from the repository root (it loads art/): build-bench/bench/frame_bench
#include <allegro.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "display/display.h"
#include "rules/field.h"
#include "screens/screens.h"
#include "screens/play.h"
#include "screens/steer.h"

namespace {

// A game at the hardest difficulty (20 balls) on level 1, with its first frame shown.
struct bench_game {
    game g;
    std::vector<ball> start;
    bench_game()
    {
        glolevel = 1;
        start_game(g, 2, game_picture());
        start_level(g);
        start = g.field;
        compose_frame(g);
        // A try under way: every frame is recorded on its tape, as in play.
        begin_try(g);
    }
    ~bench_game() { end_game(g); }
    // Every iteration plays the same frame: field and line head as at the start,
    // so no ball is collected and the line never reaches the edge.
    void rewind()
    {
        g.field = start;
        g.hx = 320;
        g.hy = 240;
        g.dir = DIR_UP;
    }
};

// Steering step, motion pass and frame composition: one whole frame without its
// delay.
void BM_Frame(benchmark::State &state)
{
    bench_game b;
    for (auto _ : state) {
        b.rewind();
        benchmark::DoNotOptimize(steer(b.g));
        motion_pass(b.g);
        compose_frame(b.g);
    }
}
BENCHMARK(BM_Frame);

// The copies a whole composition made on every frame before frames were drawn
// again only around what moved (the first frame of a level still makes two of
// them): clear the back buffer, the level picture into it, the back buffer to
// the game's picture (640x480, 8 bits).
void BM_FrameCopies(benchmark::State &state)
{
    bench_game b;
    for (auto _ : state) {
        clear_bitmap(b.g.back);
        blit(b.g.pic, b.g.back, 0, 0, 0, 0, 640, 480);
        blit(b.g.back, b.g.out, 0, 0, 0, 0, 640, 480);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FrameCopies);

// The logic alone: steering step and motion pass with 20 balls.
void BM_StepAndMotion(benchmark::State &state)
{
    bench_game b;
    for (auto _ : state) {
        b.rewind();
        benchmark::DoNotOptimize(steer(b.g));
        motion_pass(b.g);
    }
}
BENCHMARK(BM_StepAndMotion);

// A whole frame of play as the game runs it at HARD: the Escape and pause
// tests, the try's frame count, steering, motion, composition and the
// window's update. Without Allegro's timer (SYSTEM_NONE has none) its rest(2)
// returns at once, so this is the frame's work; HARD's period is measured in
// the real game (tools/measure_frames.sh).
void BM_PlayFrame(benchmark::State &state)
{
    bench_game b;
    for (auto _ : state) {
        b.rewind();
        benchmark::DoNotOptimize(play_frame(b.g));
    }
}
BENCHMARK(BM_PlayFrame);

void BM_FieldSetup20(benchmark::State &state)
{
    std::vector<ball> field(20);
    draws stream;
    seed_draws(stream, 1);
    for (auto _ : state) {
        setup_field(field.data(), 20, 32, 48, stream);
        benchmark::DoNotOptimize(field.data());
    }
}
BENCHMARK(BM_FieldSetup20);

}  // namespace

int main(int argc, char **argv)
{
    install_allegro(SYSTEM_NONE, &errno, atexit);
    select_palette(default_palette);
    set_color_depth(8);
    attach_picture(create_bitmap(640, 480));
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
