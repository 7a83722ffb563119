/*
 * Runs one HTTP transfer at a time and waits for it in a loop that pumps messages, so the listener
 * callbacks arrive on the caller's thread inside that loop. transfer_ names the awaited transfer,
 * and callbacks carrying any other id are dropped. GetConteudo marks a text fetch with Busy_ and
 * collects the body in Conteudo_. Download keeps the destination in Downloads_ and moves the
 * finished temporary file over it. Abandona cancels and forgets the transfer; Recomeca also resets
 * the outcome before every call.
 */
#include "update/DL.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vq {
namespace {

// The events take int32 counts, so larger byte counts are capped at the int32 maximum.
std::int32_t Int32(std::uint64_t n) {
  return static_cast<std::int32_t>(std::min<std::uint64_t>(n, std::numeric_limits<std::int32_t>::max()));
}

// A time-out in seconds as the requests get it: at least one, at most an hour.
int SegundosPedido(std::int64_t s) { return static_cast<int>(std::clamp<std::int64_t>(s, 1, 3600)); }

}  // namespace

DL::DL(platform::IHttp& http, platform::IClock& clock, platform::IMessagePump& pump, platform::IFileSystem& files)
    : http_(http), clock_(clock), pump_(pump), files_(files) {}

// A transfer still running when the control ends is cancelled.
DL::~DL() { Abandona(); }

double DL::Agora() const { return static_cast<double>(clock_.MonotonicMs()) / 1000.0; }

void DL::Abandona() {
  // Zeroing transfer_ makes the id checks in the handlers ignore anything that transfer still
  // reports.
  if (transfer_ != 0) http_.Cancel(transfer_);
  transfer_ = 0;
  Downloads_.clear();
}

void DL::Recomeca() {
  Abandona();
  DownloadStatus_ = kSemResultado;
  TimedOut_ = false;
  PercentDone_ = 0;
  Busy_ = false;
  ErroArquivo_ = platform::FileError::kNone;
}

void DL::CancelDownload(const std::string& sID) {
  if (transfer_ != 0 && nome_ == sID) {
    // For a text fetch, clearing Busy_ lets GetConteudo's loop end; with the status kCancelado it
    // returns "". Any name sets kCancelado, which also ends a waiting Download.
    if (!arquivo_) Busy_ = false;
    Abandona();
  }
  DownloadStatus_ = kCancelado;
}

std::string DL::GetConteudo(std::string URL, std::int16_t TimeoutSeconds) {
  // A running text fetch or a wait already running in this instance makes the call return "" at
  // once.
  if (Busy_ || esperando_) return {};
  if (platform::HttpScheme(URL).empty()) URL = "https://" + URL;
  Recomeca();
  platform::HttpOptions opcoes;
  opcoes.requireLength = false;
  opcoes.maxBytes = kMaxTexto;
  opcoes.timeoutSeconds = SegundosPedido(TimeoutSeconds);
  transfer_ = http_.StartToMemory(URL, opcoes, this);
  // A transfer that never started returns "" with the status still kSemResultado.
  if (transfer_ == 0) return {};
  nome_.clear();
  arquivo_ = false;
  Busy_ = true;

  esperando_ = true;
  // The deadline counts from the start, not from the last progress report. A negative time-out
  // counts as 0; 10 s gives now plus 10000 ms.
  const std::int64_t limite = clock_.MonotonicMs() + std::max<std::int64_t>(TimeoutSeconds, 0) * 1000;
  for (;;) {
    pump_.Pump();
    const std::int64_t agora = clock_.MonotonicMs();
    if (agora > limite) {
      Busy_ = false;
      Abandona();
      esperando_ = false;
      return {};
    }
    if (!Busy_) {
      esperando_ = false;
      return DownloadStatus_ == kConcluido ? Conteudo_ : std::string();
    }
    // The wait ends 1 ms past the deadline at most, so the next pass sees agora beyond limite and
    // gives up.
    pump_.WaitForMessage(limite - agora + 1);
  }
}

std::int16_t DL::Download(const std::string& sWWWFile, const std::string& sDestination, IValorProgresso* objprogress,
                          const std::string& sID, std::int32_t Timeout) {
  // One transfer per instance: a call from inside this instance's own wait would
  // take the running transfer's place.
  if (esperando_) return kFalhou;
  Recomeca();
  platform::HttpOptions opcoes;
  opcoes.maxBytes = kMaxArquivo;
  opcoes.timeoutSeconds = SegundosPedido(Timeout);
  transfer_ = http_.StartToFile(sWWWFile, sDestination, opcoes, this);
  if (transfer_ == 0) return kFalhou;
  // The completion handler finds this destination again through nome_.
  Downloads_[sID] = sDestination;
  nome_ = sID;
  arquivo_ = true;
  // Each progress report moves LastActivity_ forward, so Timeout is a limit on silence, not on the
  // whole transfer.
  LastActivity_ = Agora();

  esperando_ = true;
  for (;;) {
    if (DownloadStatus_ != kSemResultado) break;
    if (objprogress) objprogress->Value(PercentDone_);
    // With Timeout 8 and the last report at 100.0 s, the download fails once Agora passes 108.0.
    if (Agora() - LastActivity_ > Timeout) {
      TimedOut_ = true;
      Abandona();
      esperando_ = false;
      return kFalhou;
    }
    pump_.Pump();
    // A result that arrived during Pump is taken at the loop's top without sleeping first.
    if (DownloadStatus_ != kSemResultado) continue;
    // Sleep until a message comes or the time without progress is up.
    const double restante = LastActivity_ + Timeout - Agora();
    // A remaining 2.3 s gives a wait of 2301 ms; a remaining time that is already spent still
    // gives 1 ms.
    pump_.WaitForMessage(std::max<std::int64_t>(1, static_cast<std::int64_t>(std::ceil(restante * 1000)) + 1));
  }
  // A cancel of another name ends the wait too; its transfer must not go on.
  Abandona();
  esperando_ = false;
  return DownloadStatus_;
}

void DL::OnHttpProgress(platform::HttpTransfer transfer, std::uint64_t bytesRead, std::uint64_t bytesExpected) {
  if (transfer != transfer_) return;
  UserControl_AsyncReadProgress(bytesRead, bytesExpected);
}

void DL::OnHttpComplete(platform::HttpCompletion& completion) {
  if (completion.transfer != transfer_) return;
  // transfer_ is zeroed before the handler runs, so a later Abandona does not cancel a transfer
  // that has already finished.
  transfer_ = 0;
  UserControl_AsyncReadComplete(completion);
}

void DL::UserControl_AsyncReadProgress(std::uint64_t lidos, std::uint64_t esperados) {
  // Reports that come after a time-out change nothing.
  if (TimedOut_) return;
  std::int32_t DownLoadedBytes = Int32(lidos);
  std::int32_t TotalBytes = Int32(esperados);
  std::string sID = arquivo_ ? nome_ : std::string();
  if (Progress) Progress(DownLoadedBytes, TotalBytes, sID);
  // A percentage needs both counts: 512 of 2048 gives 25. An unknown total leaves the last value
  // in place.
  if (lidos > 0 && esperados > 0) {
    const double p = std::nearbyint(100.0 * static_cast<double>(lidos) / static_cast<double>(esperados));
    if (p >= std::numeric_limits<std::int16_t>::min() && p <= std::numeric_limits<std::int16_t>::max()) {
      PercentDone_ = static_cast<std::int32_t>(p);
    }
  }
  LastActivity_ = Agora();
}

void DL::UserControl_AsyncReadComplete(platform::HttpCompletion& c) {
  const bool inteiro = c.result == platform::HttpResult::kOk;
  // Only GetConteudo leaves Busy_ set while a transfer runs, so this branch is the text fetch. Its
  // body is kept only for kOk.
  if (Busy_) {
    Conteudo_ = inteiro ? c.body : std::string();
    Busy_ = false;
    DownloadStatus_ = inteiro ? kConcluido : kFalhou;
    return;
  }
  bool colocado = false;
  const auto destino = Downloads_.find(nome_);
  if (inteiro && destino != Downloads_.end()) {
    // On success the temporary file's name is cleared once the file has been moved.
    if (files_.MoveReplace(c.tempFile, destino->second)) {
      colocado = true;
      c.tempFile.clear();
    } else {
      ErroArquivo_ = files_.LastError();
    }
  } else if (c.result == platform::HttpResult::kLocalFile) {
    ErroArquivo_ = c.fileError != platform::FileError::kNone ? c.fileError : platform::FileError::kOther;
  }
  Downloads_.erase(nome_);
  std::int32_t Bytes = Int32(c.bytesRead);
  std::string sID = nome_;
  // Completed fires on success and on failure alike, before DownloadStatus_ is set.
  if (Completed) Completed(Bytes, sID);
  DownloadStatus_ = colocado ? kConcluido : kFalhou;
}

}  // namespace vq
