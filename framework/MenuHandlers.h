#pragma once
// Menu handlers registered by item name (on the application and on each window).
#include <functional>
#include <map>
#include <string>

class MenuHandlers {
public:
  using Handler = std::function<bool()>;
  void Add(const std::string& itemName, Handler handler) { handlers_[itemName] = std::move(handler); }
  bool Has(const std::string& itemName) const { return handlers_.count(itemName) != 0; }
  // Runs the handler through the event guard; false when none is registered.
  bool Run(const std::string& itemName) const;

private:
  std::map<std::string, Handler> handlers_;
};
