/*
 * Plays scripted replies on a fake clock: Start copies the reply served for an address into
 * running_ under a new number, and Deliver, run by the pump through Attach, hands each transfer's
 * due steps to its listener in list order. Complete builds the completion and, for to-file reads,
 * stores the body in a temporary file that is removed afterwards unless the listener took it.
 */
#include "platform/fake/fake_http.h"

#include <algorithm>
#include <utility>

namespace vq::fake {

using platform::HttpResult;

FakeHttp::Reply FakeHttp::Done(std::string body, std::int64_t ms) { return Drip(std::move(body), 1, ms); }

// A report at 0 announcing the size with nothing read, then `pieces` reports whose count rises by
// integer division, then the completion at the last report's time; e.g. 10 bytes, 3 pieces, 5 ms:
// 0 at 0, 3 at 5, 6 at 10, 10 at 15, done at 15.
FakeHttp::Reply FakeHttp::Drip(std::string body, int pieces, std::int64_t everyMs) {
  Reply r;
  const std::uint64_t n = body.size();
  r.steps.push_back(Step{0, false, 0, n});
  for (int i = 1; i <= pieces; ++i) {
    r.steps.push_back(Step{everyMs * i, false, n * static_cast<std::uint64_t>(i) / static_cast<std::uint64_t>(pieces), n});
  }
  r.steps.push_back(Step{everyMs * pieces, true, n, n, HttpResult::kOk, 200});
  r.body = std::move(body);
  return r;
}

FakeHttp::Reply FakeHttp::Fails(HttpResult result, int status, std::int64_t ms, std::uint64_t afterBytes,
                                std::uint64_t announced) {
  Reply r;
  if (afterBytes > 0) r.steps.push_back(Step{ms / 2, false, afterBytes, announced});
  r.steps.push_back(Step{ms, true, afterBytes, announced, result, status});
  return r;
}

FakeHttp::Reply FakeHttp::Stalls(std::uint64_t bytes, std::uint64_t announced, std::int64_t ms) {
  Reply r;
  // No completion step: the transfer stays running until cancelled, and NextDueMs stops counting
  // it once this step is delivered.
  r.steps.push_back(Step{ms, false, bytes, announced});
  return r;
}

void FakeHttp::Attach(FakeMessagePump& pump) {
  auto before = std::move(pump.onPump);
  pump.onPump = [this, before = std::move(before)] {
    if (before) before();
    Deliver();
  };
  auto other = std::move(pump.nextMessageMs);
  pump.nextMessageMs = [this, other = std::move(other)] {
    const std::int64_t mine = NextDueMs();
    const std::int64_t theirs = other ? other() : -1;
    // The earliest of both, where a negative value means that side has nothing pending.
    if (mine < 0) return theirs;
    return theirs < 0 ? mine : std::min(mine, theirs);
  };
}

std::int64_t FakeHttp::NextDueMs() const {
  std::int64_t proxima = -1;
  for (const auto& [numero, r] : running_) {
    if (r.next >= r.reply.steps.size()) continue;
    // Overdue steps count as 0, keeping negative for nothing scripted.
    const std::int64_t ms = std::max<std::int64_t>(r.startMs + r.reply.steps[r.next].atMs - clock_.nowMs, 0);
    if (proxima < 0 || ms < proxima) proxima = ms;
  }
  return proxima;
}

platform::HttpTransfer FakeHttp::StartToMemory(const std::string& url, const platform::HttpOptions& options,
                                               platform::IHttpListener* listener) {
  return Start(url, nullptr, options, listener);
}

platform::HttpTransfer FakeHttp::StartToFile(const std::string& url, const std::string& destination,
                                             const platform::HttpOptions& options,
                                             platform::IHttpListener* listener) {
  return Start(url, &destination, options, listener);
}

platform::HttpTransfer FakeHttp::Start(const std::string& url, const std::string* destination,
                                       const platform::HttpOptions& options, platform::IHttpListener* listener) {
  // A refused start returns transfer 0 and adds no request.
  if (!listener || !platform::HttpAddressAllowed(url, options)) return 0;
  const platform::HttpTransfer numero = ++last_;
  requests.push_back(Request{numero, url, destination != nullptr, destination ? *destination : std::string(), options});
  const auto it = replies_.find(url);
  // A copy, so serving the address again does not touch a transfer already running.
  Reply reply = it != replies_.end() ? it->second : Fails(HttpResult::kNetwork, 0, 0);
  running_.emplace(numero, Running{requests.size() - 1, listener, clock_.nowMs, std::move(reply)});
  return numero;
}

void FakeHttp::Cancel(platform::HttpTransfer transfer) {
  const auto it = running_.find(transfer);
  if (it == running_.end()) return;
  requests[it->second.request].cancelled = true;
  running_.erase(it);
}

void FakeHttp::Deliver() {
  // A listener may start or cancel transfers while it is called: look each one
  // up again before every step.
  std::vector<platform::HttpTransfer> numeros;
  for (const auto& [numero, r] : running_) numeros.push_back(numero);
  for (const auto numero : numeros) {
    for (;;) {
      const auto it = running_.find(numero);
      if (it == running_.end()) break;
      Running& r = it->second;
      // Steps go strictly in list order: a step waits behind an earlier one not yet due.
      if (r.next >= r.reply.steps.size() || clock_.nowMs < r.startMs + r.reply.steps[r.next].atMs) break;
      const Step step = r.reply.steps[r.next++];
      if (step.complete) {
        // Erased before the listener runs, so a callback that cancels or starts transfers sees
        // this one finished.
        Running done = std::move(r);
        running_.erase(it);
        Complete(numero, std::move(done), step);
        break;
      }
      r.listener->OnHttpProgress(numero, step.bytesRead, step.bytesExpected);
    }
  }
}

void FakeHttp::Complete(platform::HttpTransfer transfer, Running running, const Step& step) {
  Request& pedido = requests[running.request];
  pedido.completed = true;
  platform::HttpCompletion c;
  c.transfer = transfer;
  c.result = step.result;
  c.status = step.status;
  c.bytesRead = step.bytesRead;
  c.bytesExpected = step.bytesExpected;
  if (c.result == HttpResult::kOk) {
    if (!pedido.toFile) {
      c.body = running.reply.body;
    } else {
      // Beside the destination (the current folder when it has no backslash), named after the
      // transfer: destination C:\d\out.zip with transfer 7 gives C:\d\vq7.tmp.
      const auto barra = pedido.destination.find_last_of('\\');
      const std::string pasta = barra == std::string::npos ? std::string(".") : pedido.destination.substr(0, barra);
      const std::string temporario = pasta + "\\vq" + std::to_string(transfer) + ".tmp";
      if (files_.WriteWhole(temporario, running.reply.body)) {
        c.tempFile = temporario;
        tempFiles.push_back(temporario);
      } else {
        // A failed write becomes a local-file error carrying the file system's last error.
        c.result = HttpResult::kLocalFile;
        c.fileError = files_.LastError();
      }
    }
  }
  running.listener->OnHttpComplete(c);
  // Whatever temporary file the listener left in place is removed.
  if (!c.tempFile.empty() && files_.Attributes(c.tempFile)) files_.RemoveFile(c.tempFile);
}

}  // namespace vq::fake
