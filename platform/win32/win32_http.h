#pragma once
// HTTP reads on WinINet. Each transfer runs on a worker thread of its own that
// touches only its own WinINet handles and its own temporary file, and posts its
// progress and completion to a message-only window; the listener is called from
// that window's procedure, so on the thread that created this object, inside its
// message pump.
#include <windows.h>

#include <atomic>
#include <map>
#include <memory>
#include <string>

#include "platform/http.h"
#include "platform/win32/janela.h"

namespace vq::win32 {

class Win32Http : public platform::IHttp, private JanelaObjeto {
 public:
  // `agent` is the User-Agent text ("Varnel Quimbar/1.0.0").
  explicit Win32Http(std::string agent);
  ~Win32Http();

  platform::HttpTransfer StartToMemory(const std::string& url, const platform::HttpOptions& options,
                                       platform::IHttpListener* listener) override;
  platform::HttpTransfer StartToFile(const std::string& url, const std::string& destination,
                                     const platform::HttpOptions& options, platform::IHttpListener* listener) override;
  void Cancel(platform::HttpTransfer transfer) override;

  // Transfers started and not yet completed or cancelled.
  std::size_t Pending() const { return running_.size(); }

 private:
  struct Entry {
    platform::IHttpListener* listener;
    std::shared_ptr<std::atomic<bool>> cancelled;
  };

  platform::HttpTransfer Start(const std::string& url, const std::string* destination,
                               const platform::HttpOptions& options, platform::IHttpListener* listener);
  bool EnsureWindow();
  LRESULT Proc(UINT msg, WPARAM wp, LPARAM lp) override;

  std::string agent_;
  platform::HttpTransfer last_ = 0;
  std::map<platform::HttpTransfer, Entry> running_;
};

}  // namespace vq::win32
