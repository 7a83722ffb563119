#pragma once
// The download control DL: a form owns it like a control with no appearance. It
// fetches one address over HTTPS, into a text (GetConteudo) or into a file
// (Download), and keeps its caller waiting in a loop that hands control to the
// message loop until the transfer ends or its time is up. Transfers run in the
// background (platform/http.h); their progress and completion reach the two
// handlers below inside that waiting loop, on the UI thread.
//
// Each call starts fresh (no outcome, no time-out, 0 %) and one transfer runs per
// instance at a time. A transfer the control stops waiting for (time-out, cancel,
// a new call, the control's end) is cancelled: no late file, status or event.
// A file lands whole at its destination, moved over what was there, or not at
// all; a download counts as done only when exactly the announced bytes arrived.
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "platform/http.h"
#include "platform/file_system.h"
#include "platform/system.h"
#include "update/ValorProgresso.h"

namespace vq {

class DL : private platform::IHttpListener {
 public:
  // DownloadStatus codes; callers treat anything but kConcluido as a failure.
  static constexpr std::int16_t kSemResultado = 0;
  static constexpr std::int16_t kConcluido = 1;
  static constexpr std::int16_t kCancelado = 2;
  static constexpr std::int16_t kFalhou = 3;  // failed or timed out

  // The largest text reply and the largest file.
  static constexpr std::uint64_t kMaxTexto = 64 * 1024;
  static constexpr std::uint64_t kMaxArquivo = 1ull << 30;

  DL(platform::IHttp& http, platform::IClock& clock, platform::IMessagePump& pump, platform::IFileSystem& files);
  ~DL() override;
  DL(const DL&) = delete;
  DL& operator=(const DL&) = delete;

  // Stops the transfer named sID (the text fetch is named ""); a waiting
  // Download returns 2 on its next pass.
  void CancelDownload(const std::string& sID = "Id");
  // The reply's body, one character per byte; empty on time-out (counted from
  // the start), on failure, for an address that is not https, and while another
  // text fetch of this instance runs. An address without a scheme gets "https://".
  std::string GetConteudo(std::string URL, std::int16_t TimeoutSeconds = 10);
  // Downloads sWWWFile over sDestination; 1 done, 2 cancelled, 3 failed, refused
  // or Timeout seconds without any progress report. objprogress (may be null)
  // shows PercentDone on every pass.
  std::int16_t Download(const std::string& sWWWFile, const std::string& sDestination, IValorProgresso* objprogress,
                        const std::string& sID = "Id", std::int32_t Timeout = 8);

  // Events (all arguments by reference, as the control's users expect).
  std::function<void(std::int32_t& DownLoadedBytes, std::int32_t& TotalBytes, std::string& sID)> Progress;
  std::function<void(std::int32_t& Bytes, std::string& sID)> Completed;

  // State, readable for the control's users and tests.
  // The running file download: read name -> destination (at most one entry).
  const std::map<std::string, std::string>& Downloads() const { return Downloads_; }
  bool TimedOut() const { return TimedOut_; }
  std::int32_t PercentDone() const { return PercentDone_; }
  // Seconds on the monotonic clock: the last progress report or the start.
  double LastActivity() const { return LastActivity_; }
  std::int16_t DownloadStatus() const { return DownloadStatus_; }
  const std::string& Conteudo() const { return Conteudo_; }
  bool Busy() const { return Busy_; }
  // Why the last Download failed on this computer's side: its file could not be
  // made, written or put in place (kNone when it did not fail so, e.g. no
  // connection). A folder that the signed-in account may not write gives
  // kAccessDenied.
  platform::FileError ErroArquivo() const { return ErroArquivo_; }

 private:
  // How far the transfer has come, from one report.
  void UserControl_AsyncReadProgress(std::uint64_t lidos, std::uint64_t esperados);
  void UserControl_AsyncReadComplete(platform::HttpCompletion& c);
  void OnHttpProgress(platform::HttpTransfer transfer, std::uint64_t bytesRead, std::uint64_t bytesExpected) override;
  void OnHttpComplete(platform::HttpCompletion& completion) override;
  void Abandona();
  void Recomeca();
  double Agora() const;

  platform::IHttp& http_;
  platform::IClock& clock_;
  platform::IMessagePump& pump_;
  platform::IFileSystem& files_;

  std::map<std::string, std::string> Downloads_;
  bool TimedOut_ = false;
  std::int32_t PercentDone_ = 0;
  double LastActivity_ = 0;
  std::int16_t DownloadStatus_ = kSemResultado;
  std::string Conteudo_;
  bool Busy_ = false;
  platform::FileError ErroArquivo_ = platform::FileError::kNone;

  // The transfer this instance waits for (0: none), and its read name.
  platform::HttpTransfer transfer_ = 0;
  std::string nome_;
  bool arquivo_ = false;
  // A waiting loop of this instance is running (a nested call is refused).
  bool esperando_ = false;
};

}  // namespace vq
