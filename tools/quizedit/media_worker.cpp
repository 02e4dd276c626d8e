/*
 * Runs checks and previews one at a time on a single thread. The window queues tasks, work takes
 * them from the front, and each result waits in a list until the window, woken by a posted
 * message, takes them all. The queue, the results, the counter and the stop flag are shared under
 * one lock, which is released while a task runs so that the window can go on queueing.
 */
#include "media_worker.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <mutex>
#include <thread>

#include "editor_ids.h"
#include "picture_preparation.h"
#include "quiz_compiler.h"
#include "quiz/quiz_rules.h"

namespace {

struct Task {
  bool preview;
  MediaRequest request;
};

std::mutex lock;
std::condition_variable wake;
std::deque<Task> tasks;
std::vector<MediaResult> results;
int working = 0;
bool stopping = false;
HWND resultWindow = nullptr;
// A std::thread still joinable when destroyed ends the program, so stopMediaWorker must run before
// exit.
std::thread worker;
PreparedMedia prepared;

// The picture as build stores it; empty pixels when build refuses it.
Pixels previewOf(const MediaRequest& request) {
  Pixels pixels;
  std::vector<uint8_t> bytes;
  std::string message;
  PictureRequest picture{{request.red, request.green, request.blue}, pictureBoxSize, false};
  if (!prepared.load(request.folder, request.name, request.mediaKind, picture, bytes, message)) return pixels;
  if (!decodePicture(bytes.data(), bytes.size(), pixels, message)) pixels = Pixels();
  return pixels;
}

// A task that throws (memory, say) gives an empty result: the window shows no
// preview, and build itself will say what is wrong with the file.
MediaResult run(const Task& task) {
  MediaResult result;
  result.preview = task.preview;
  result.request = task.request;
  try {
    if (task.preview) result.pixels = previewOf(task.request);
    else result.problem = checkMedium(task.request, &prepared);
  } catch (const std::exception&) {
    result.pixels = Pixels();
  }
  return result;
}

void work() {
  std::unique_lock<std::mutex> held(lock);
  for (;;) {
    wake.wait(held, [] { return stopping || !tasks.empty(); });
    if (stopping) return;
    Task task = tasks.front();
    tasks.pop_front();
    // Counted before the lock is released, so mediaTasksLeft does not miss the task under way.
    ++working;
    held.unlock();
    MediaResult result = run(task);
    held.lock();
    --working;
    results.push_back(std::move(result));
    PostMessageW(resultWindow, mediaReadyMessage, 0, 0);
  }
}

}  // namespace

void startMediaWorker(HWND window) {
  // Assigning to a thread that is still joinable would end the program.
  stopMediaWorker();
  std::lock_guard<std::mutex> held(lock);
  resultWindow = window;
  stopping = false;
  worker = std::thread(work);
}

void stopMediaWorker() {
  {
    std::lock_guard<std::mutex> held(lock);
    stopping = true;
    tasks.clear();
  }
  wake.notify_all();
  // Joined without the lock, which the worker needs to finish.
  if (worker.joinable()) worker.join();
  std::lock_guard<std::mutex> held(lock);
  results.clear();
  working = 0;
}

void askMediaCheck(const MediaRequest& request) {
  {
    std::lock_guard<std::mutex> held(lock);
    tasks.push_back({false, request});
  }
  wake.notify_one();
}

void askMediaPreview(const MediaRequest& request) {
  {
    std::lock_guard<std::mutex> held(lock);
    for (auto task = tasks.begin(); task != tasks.end();) task = task->preview ? tasks.erase(task) : task + 1;
    tasks.push_front({true, request});
  }
  wake.notify_one();
}

std::vector<MediaResult> takeMediaResults() {
  std::lock_guard<std::mutex> held(lock);
  std::vector<MediaResult> taken;
  taken.swap(results);
  return taken;
}

int mediaTasksLeft() {
  std::lock_guard<std::mutex> held(lock);
  // Finished results count too, until takeMediaResults takes them.
  return static_cast<int>(tasks.size()) + working + static_cast<int>(results.size());
}

PreparedMedia& preparedMedia() { return prepared; }
