#pragma once
// A scripted stand-in for the HTTP reads. Each address serves a reply: a list of
// steps (progress reports and one completion), each due a number of milliseconds
// after its transfer started on the fake clock. Due steps are delivered when the
// fake pump runs (Attach), as the real reads deliver from the message pump. An
// address without a reply fails at once, as an unknown host does.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/fake/fake_system.h"
#include "platform/http.h"

namespace vq::fake {

class FakeHttp : public platform::IHttp {
 public:
  struct Step {
    std::int64_t atMs = 0;
    bool complete = false;
    std::uint64_t bytesRead = 0;
    std::uint64_t bytesExpected = 0;
    // Completion only.
    platform::HttpResult result = platform::HttpResult::kOk;
    int status = 200;
  };
  struct Reply {
    std::string body;  // what a completion with kOk carries
    std::vector<Step> steps;
  };

  // The whole body in one report after `ms`, announced with its size.
  static Reply Done(std::string body, std::int64_t ms = 10);
  // The body in `pieces` reports `everyMs` apart, then the completion.
  static Reply Drip(std::string body, int pieces, std::int64_t everyMs);
  // A failure after `ms` (a progress report first when `afterBytes` > 0).
  static Reply Fails(platform::HttpResult result, int status = 0, std::int64_t ms = 10, std::uint64_t afterBytes = 0,
                     std::uint64_t announced = 0);
  // Reports `bytes` of `announced`, then nothing at all.
  static Reply Stalls(std::uint64_t bytes, std::uint64_t announced, std::int64_t ms = 10);

  FakeHttp(FakeClock& clock, FakeFileSystem& files) : clock_(clock), files_(files) {}

  // Delivers due steps whenever the pump runs (after whatever it ran before).
  void Attach(FakeMessagePump& pump);
  void Serve(const std::string& url, Reply reply) { replies_[url] = std::move(reply); }
  // Delivers every step that is due now.
  void Deliver();
  // Milliseconds until the next step is due; negative when none is scripted.
  std::int64_t NextDueMs() const;

  platform::HttpTransfer StartToMemory(const std::string& url, const platform::HttpOptions& options,
                                       platform::IHttpListener* listener) override;
  platform::HttpTransfer StartToFile(const std::string& url, const std::string& destination,
                                     const platform::HttpOptions& options, platform::IHttpListener* listener) override;
  void Cancel(platform::HttpTransfer transfer) override;

  struct Request {
    platform::HttpTransfer transfer = 0;
    std::string url;
    bool toFile = false;
    std::string destination;
    platform::HttpOptions options;
    bool cancelled = false;
    bool completed = false;
  };
  // Every transfer started, in order (refused addresses are not requests).
  std::vector<Request> requests;
  // Temporary files handed to listeners, whether taken or removed afterwards.
  std::vector<std::string> tempFiles;

 private:
  struct Running {
    std::size_t request;  // index in requests
    platform::IHttpListener* listener;
    std::int64_t startMs;
    Reply reply;
    std::size_t next = 0;
  };
  platform::HttpTransfer Start(const std::string& url, const std::string* destination,
                               const platform::HttpOptions& options, platform::IHttpListener* listener);
  void Complete(platform::HttpTransfer transfer, Running running, const Step& step);

  FakeClock& clock_;
  FakeFileSystem& files_;
  std::map<std::string, Reply> replies_;
  std::map<platform::HttpTransfer, Running> running_;
  platform::HttpTransfer last_ = 0;
};

}  // namespace vq::fake
