#pragma once
// The forum window: the article page and the user's message to the forum.
#include <memory>
#include <string>

#include "framework/Window.h"

class ForumFenster : public Window {
public:
  // The open window, created (and shown) when none is open.
  static std::shared_ptr<ForumFenster> Get();
  ForumFenster();
  void AddMenuHandlers() override;
  // Loads url into the web view and remembers it.
  void LoadURL(const std::string& url);
  std::string URL;
};
