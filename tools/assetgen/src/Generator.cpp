/*
 * Turns a manifest into files on disk. generatePack makes one job for each image, animation frame
 * and sound, and a pool of threads takes jobs from a shared list until it runs out. An image job
 * finds its recipe, draws on a canvas and saves it; a sound job synthesises, levels, encodes and
 * writes. Both render functions report failure through their result and an error string, and
 * generatePack gathers those strings, so one failed asset does not stop the others.
 */
#include "Generator.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#include "art/ArtRegistry.h"
#include "audio/Mp3Encoder.h"
#include "audio/Sounds.h"

namespace assetgen {

namespace fs = std::filesystem;

namespace {

struct Job {
  enum class Kind { Image, Sound } kind;
  std::string name;  // relative output path
  int width = 0, height = 0;
  bool music = false;
  // Relative weight, used just for sorting the jobs.
  int cost = 1;
};

bool ensureParent(const std::string& path, std::string& error) {
  std::error_code ec;
  // A folder that already exists, perhaps made by another worker a moment ago, leaves ec clear.
  // That is why ec is tested and not the returned bool, which is false in that case.
  fs::create_directories(fs::path(path).parent_path(), ec);
  if (ec) {
    error = "cannot create folder for " + path + ": " + ec.message();
    return false;
  }
  return true;
}

// The manifest's frame range for the directory holding `path`, if any.
bool manifestRange(const Manifest& m, const std::string& path, int& first, int& last) {
  // For "walk/3.png" the directory looked up is "walk". first and last are left unset when the
  // result is false.
  std::size_t slash = path.rfind('/');
  if (slash == std::string::npos) return false;
  std::string dir = path.substr(0, slash);
  for (const ManifestEntry& e : m.entries)
    if (e.kind == ManifestEntry::Kind::Frames && e.name == dir) {
      first = e.first;
      last = e.last;
      return true;
    }
  return false;
}

}  // namespace

bool renderImageFile(const std::string& name, int width, int height, const Manifest& manifest,
                     const std::string& outPath, std::string& error) {
  const ArtRegistry::Recipe* recipe = nullptr;
  Frame frame;
  if (!resolveImage(name, artRegistry(), recipe, frame)) {
    error = "no drawing recipe for " + name;
    return false;
  }
  int first, last;
  // A listed directory replaces the recipe's own range, so the motion spans the frames really
  // made: with a recipe for 1-10 and a manifest listing 1-5, frame 3 moves from loop position 0.2
  // to 0.4. An image with a recipe under its full name keeps that recipe's range. Cutting 4
  // characters relies on resolveImage having accepted the ".png" ending.
  if (manifestRange(manifest, name, first, last) && frame.first == recipe->first &&
      !artRegistry().has(name.substr(0, name.size() - 4))) {
    frame.first = first;
    frame.last = last;
  }
  Canvas canvas(width, height);
  recipe->draw(canvas, frame);
  // A cairo context keeps its first error, so one test after the whole recipe covers every drawing
  // call made on it.
  if (cairo_status(canvas.cr()) != CAIRO_STATUS_SUCCESS) {
    error =
        "cairo error drawing " + name + ": " + cairo_status_to_string(cairo_status(canvas.cr()));
    return false;
  }
  if (!ensureParent(outPath, error)) return false;
  if (!canvas.savePng(outPath)) {
    error = "cannot write " + outPath;
    return false;
  }
  return true;
}

bool renderSoundFile(const std::string& name, bool music, const std::string& outPath,
                     std::string& error) {
  auto it = soundRecipes().find(name);
  if (it == soundRecipes().end()) {
    error = "no sound recipe for " + name;
    return false;
  }
  synth::Sound sound = it->second();
  // Taking out the offset changes the peak, so it has to come before the scaling to a fixed peak.
  if (!music) synth::removeDc(sound.left);
  synth::normalise(sound, 0.708);  // -3 dBFS peak
  std::vector<std::uint8_t> mp3;
  if (!encodeMp3(sound, 128, mp3, error)) return false;
  if (!ensureParent(outPath, error)) return false;
  std::ofstream file(outPath, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(mp3.data()), static_cast<std::streamsize>(mp3.size()));
  // A failed open also leaves the stream in a failed state, so this one test covers opening and
  // writing.
  if (!file) {
    error = "cannot write " + outPath;
    return false;
  }
  return true;
}

bool generatePack(const Manifest& manifest, const GenerateOptions& options,
                  std::vector<std::string>& errors) {
  std::vector<Job> jobs;
  // Cost grows with area: 1280x720 gives 1 + 46 = 47, 64x64 gives 1. Effects count 200 and music
  // 4000, so music is started first.
  for (const Manifest::ImageFile& f : manifest.imageFiles())
    jobs.push_back(
        {Job::Kind::Image, f.path, f.width, f.height, false, 1 + f.width * f.height / 20000});
  for (const ManifestEntry& e : manifest.entries) {
    if (e.kind == ManifestEntry::Kind::Effect || e.kind == ManifestEntry::Kind::Music) {
      bool music = e.kind == ManifestEntry::Kind::Music;
      jobs.push_back({Job::Kind::Sound, e.name, 0, 0, music, music ? 4000 : 200});
    }
  }
  // Longest first keeps the threads evenly busy.
  std::stable_sort(jobs.begin(), jobs.end(),
                   [](const Job& a, const Job& b) { return a.cost > b.cost; });

  // Build the recipe tables before the workers start.
  (void)artRegistry();
  (void)soundRecipes();

  std::atomic<std::size_t> next{0};
  std::mutex errorLock;
  auto worker = [&] {
    for (;;) {
      // fetch_add gives every index to exactly one worker. The job list no longer changes once
      // threads run, so it is read without a lock.
      std::size_t i = next.fetch_add(1);
      if (i >= jobs.size()) return;
      const Job& job = jobs[i];
      std::string out = (fs::path(options.outDir) / job.name).string();
      std::string error;
      bool ok = job.kind == Job::Kind::Image
                    ? renderImageFile(job.name, job.width, job.height, manifest, out, error)
                    : renderSoundFile(job.name, job.music, out, error);
      if (!ok) {
        std::lock_guard<std::mutex> lock(errorLock);
        errors.push_back(error);
      }
    }
  };
  // hardware_concurrency may return 0 when the number is unknown; max then still leaves one
  // worker.
  unsigned count = options.threads > 0 ? static_cast<unsigned>(options.threads)
                                       : std::max(1u, std::thread::hardware_concurrency());
  std::vector<std::thread> pool;
  for (unsigned t = 0; t < count; ++t) pool.emplace_back(worker);
  for (std::thread& t : pool) t.join();
  // Failures arrive in whatever order threads finish; sorting after the joins makes the report the
  // same on every run.
  std::sort(errors.begin(), errors.end());
  return errors.empty();
}

}  // namespace assetgen
