#pragma once
// The framework's run-time exception hierarchy.
#include <exception>
#include <string>
#include <vector>

class RuntimeException : public std::exception {
public:
  explicit RuntimeException(std::string message = {}, int errorNumber = 0);
  ~RuntimeException() override;

  const std::string& Message() const { return message_; }
  void SetMessage(std::string m) { message_ = std::move(m); }
  int ErrorNumber() const { return errorNumber_; }
  void SetErrorNumber(int n) { errorNumber_ = n; }
  // The call chain at the point the exception was made, innermost first.
  const std::vector<std::string>& Stack() const { return stack_; }
  // Full class name from the run-time type information, e.g. "NilObjectException".
  virtual std::string FullClassName() const { return "RuntimeException"; }

  const char* what() const noexcept override { return message_.c_str(); }

private:
  std::string message_;
  int errorNumber_ = 0;
  std::vector<std::string> stack_;
};

#define CALVENOR_EXCEPTION(Name, Base)                                              \
  class Name : public Base {                                                         \
  public:                                                                            \
    using Base::Base;                                                                \
    std::string FullClassName() const override { return #Name; }                     \
  }

CALVENOR_EXCEPTION(NilObjectException, RuntimeException);
CALVENOR_EXCEPTION(OutOfBoundsException, RuntimeException);
CALVENOR_EXCEPTION(UnsupportedOperationException, RuntimeException);
CALVENOR_EXCEPTION(IOException, RuntimeException);
CALVENOR_EXCEPTION(InvalidArgumentException, RuntimeException);
CALVENOR_EXCEPTION(TypeMismatchException, RuntimeException);
CALVENOR_EXCEPTION(PluginException, RuntimeException);
// A C++ exception that does not belong to the hierarchy, carried as one.
CALVENOR_EXCEPTION(NativeException, RuntimeException);

// Throws NilObjectException when p is null; returns p otherwise.
template <class P>
inline P&& NotNil(P&& p, const char* what = "nil object") {
  if (!p) throw NilObjectException(what);
  return static_cast<P&&>(p);
}
