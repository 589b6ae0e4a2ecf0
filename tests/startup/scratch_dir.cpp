/*
 * Makes a randomly named directory that only its owner can enter, and deletes the whole tree on
 * destruction.
 */
#include "scratch_dir.h"

#include <random>
#include <stdexcept>
#include <system_error>

ScratchDir::ScratchDir() {
  // A name nobody else holds: create_directory refuses one that exists.
  std::random_device seed;
  std::mt19937_64 random(seed());
  const std::filesystem::path temp = std::filesystem::temp_directory_path();
  for (int attempt = 0; attempt < 100; ++attempt) {
    const std::filesystem::path candidate =
        temp / ("torvane-startup-" + std::to_string(random() % 1000000000000ULL));
    std::error_code error;
    // False for a name already taken as well as for an error, so both lead to another name, up to
    // 100 times.
    if (std::filesystem::create_directory(candidate, error)) {
      std::filesystem::permissions(candidate, std::filesystem::perms::owner_all,
                                   std::filesystem::perm_options::replace, error);
      path_ = candidate;
      return;
    }
  }
  throw std::runtime_error("no scratch directory could be made");
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path_, ignored);
}
