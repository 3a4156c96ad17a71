#include "platform/win32/Win32ControlPipe.h"

#include <sddl.h>

#include <algorithm>

#include "control/PipeSecurity.h"
#include "text/Utf16.h"

namespace {

// A connection at a time per instance; more instances than clients at once in practice.
constexpr DWORD kInstances = 16;
constexpr UINT kStepEnded = WM_APP + 1;

// A piece of a token's information, in a buffer of the size it needs; empty where it cannot
// be read.
std::vector<BYTE> TokenInformation(HANDLE token, TOKEN_INFORMATION_CLASS kind) {
  DWORD size = 0;
  GetTokenInformation(token, kind, nullptr, 0, &size);
  std::vector<BYTE> buffer(size);
  if (size == 0 || !GetTokenInformation(token, kind, buffer.data(), size, &size)) return {};
  return buffer;
}

std::vector<BYTE> ProcessUser(HANDLE process) {
  HANDLE token = nullptr;
  if (!OpenProcessToken(process, TOKEN_QUERY, &token)) return {};
  std::vector<BYTE> user = TokenInformation(token, TokenUser);
  CloseHandle(token);
  return user;
}

PSID UserSid(std::vector<BYTE>& tokenUser) {
  return reinterpret_cast<TOKEN_USER*>(tokenUser.data())->User.Sid;
}

// The program's own integrity level (a RID: 0x2000 medium, 0x3000 high); 0 where the system
// does not say.
std::uint32_t OwnIntegrityRid() {
  HANDLE token = nullptr;
  if (!OpenProcessToken(GetCurrentProcess(), TOKEN_QUERY, &token)) return 0;
  std::vector<BYTE> label = TokenInformation(token, TokenIntegrityLevel);
  CloseHandle(token);
  if (label.empty()) return 0;
  const PSID sid = reinterpret_cast<TOKEN_MANDATORY_LABEL*>(label.data())->Label.Sid;
  const UCHAR count = *GetSidSubAuthorityCount(sid);
  return count > 0 ? *GetSidSubAuthority(sid, count - 1u) : 0;
}

// The pipe's security descriptor in SDDL; empty where the user cannot be read.
std::wstring OwnPipeSecurity() {
  std::vector<BYTE> user = ProcessUser(GetCurrentProcess());
  LPWSTR sid = nullptr;
  if (user.empty() || !ConvertSidToStringSidW(UserSid(user), &sid)) return {};
  const std::u16string text(sid, sid + wcslen(sid));
  LocalFree(sid);
  const std::string sddl = ControlPipeSecurity(Utf8FromUtf16(text), OwnIntegrityRid());
  return std::wstring(sddl.begin(), sddl.end());
}

// Whether the process that serves the pipe runs as this user: a pipe's name is open to anyone
// to make first.
bool ServedBySameUser(HANDLE pipe) {
  ULONG pid = 0;
  if (!GetNamedPipeServerProcessId(pipe, &pid)) return false;
  const HANDLE server = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, pid);
  if (!server) return false;
  std::vector<BYTE> theirs = ProcessUser(server);
  CloseHandle(server);
  std::vector<BYTE> ours = ProcessUser(GetCurrentProcess());
  return !theirs.empty() && !ours.empty() && EqualSid(UserSid(theirs), UserSid(ours));
}

DWORD MillisecondsUntil(ULONGLONG deadline) {
  const ULONGLONG now = GetTickCount64();
  return now >= deadline ? 0 : static_cast<DWORD>(deadline - now);
}

// One overlapped transfer of the client, waited for until the deadline; the bytes moved, or
// nothing where it failed or took too long.
std::optional<DWORD> Transfer(HANDLE pipe, bool write, void* data, DWORD size, ULONGLONG deadline) {
  OVERLAPPED overlapped{};
  overlapped.hEvent = CreateEventW(nullptr, TRUE, FALSE, nullptr);
  if (!overlapped.hEvent) return std::nullopt;
  DWORD moved = 0;
  const BOOL started = write ? WriteFile(pipe, data, size, nullptr, &overlapped)
                             : ReadFile(pipe, data, size, nullptr, &overlapped);
  std::optional<DWORD> result;
  if (started || GetLastError() == ERROR_IO_PENDING) {
    if (WaitForSingleObject(overlapped.hEvent, MillisecondsUntil(deadline)) != WAIT_OBJECT_0) {
      CancelIoEx(pipe, &overlapped);
    }
    if (GetOverlappedResult(pipe, &overlapped, &moved, TRUE)) result = moved;
  }
  // Why it failed, for the caller: a broken pipe is the program's end of a connection.
  const DWORD error = GetLastError();
  CloseHandle(overlapped.hEvent);
  SetLastError(error);
  return result;
}

}  // namespace

Win32ControlPipe::Win32ControlPipe(std::wstring name, std::size_t longest, Answer answer)
    : name_(std::move(name)),
      longest_(longest),
      answer_(std::move(answer)),
      window_([this](UINT message, WPARAM, LPARAM lParam) {
        if (message != kStepEnded) return false;
        // Only an instance that is still this pipe's: a message may outlive a wait.
        for (const auto& instance : instances_) {
          if (reinterpret_cast<LPARAM>(instance.get()) == lParam) advance(*instance);
        }
        return true;
      }) {
  const std::wstring descriptor = OwnPipeSecurity();
  PSECURITY_DESCRIPTOR security = nullptr;
  if (!window_.handle() || descriptor.empty() ||
      !ConvertStringSecurityDescriptorToSecurityDescriptorW(descriptor.c_str(), SDDL_REVISION_1,
                                                            &security, nullptr)) {
    return;
  }
  SECURITY_ATTRIBUTES attributes{sizeof attributes, security, FALSE};
  for (DWORD i = 0; i < kInstances; ++i) {
    // The first instance only where none is: a pipe of that name made by anyone else first is
    // not joined.
    const DWORD first = i == 0 ? FILE_FLAG_FIRST_PIPE_INSTANCE : 0;
    const HANDLE pipe = CreateNamedPipeW(
        name_.c_str(), PIPE_ACCESS_DUPLEX | FILE_FLAG_OVERLAPPED | first,
        PIPE_TYPE_BYTE | PIPE_READMODE_BYTE | PIPE_WAIT | PIPE_REJECT_REMOTE_CLIENTS, kInstances,
        64, 64, 0, &attributes);
    const HANDLE event = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    if (pipe == INVALID_HANDLE_VALUE || !event) {
      if (pipe != INVALID_HANDLE_VALUE) CloseHandle(pipe);
      if (event) CloseHandle(event);
      break;
    }
    auto instance = std::make_unique<Instance>();
    instance->owner = this;
    instance->pipe = pipe;
    instance->overlapped.hEvent = event;
    instance->message = MessageGathering(longest_);
    instances_.push_back(std::move(instance));
  }
  LocalFree(security);
  for (const auto& instance : instances_) listen(*instance);
}

Win32ControlPipe::~Win32ControlPipe() {
  for (const auto& instance : instances_) {
    // Until a callback under way has posted its message: none comes after this.
    if (instance->wait) UnregisterWaitEx(instance->wait, INVALID_HANDLE_VALUE);
    endPending(*instance);
    CloseHandle(instance->pipe);
    CloseHandle(instance->overlapped.hEvent);
  }
}

void CALLBACK Win32ControlPipe::OnStepEnded(void* context, BOOLEAN) {
  auto* instance = static_cast<Instance*>(context);
  PostMessageW(instance->owner->window_.handle(), kStepEnded, 0,
               reinterpret_cast<LPARAM>(instance));
}

void Win32ControlPipe::await(Instance& instance) {
  const DWORD limit =
      instance.step == Step::Connecting ? INFINITE : MillisecondsUntil(instance.deadline);
  if (!RegisterWaitForSingleObject(&instance.wait, instance.overlapped.hEvent, OnStepEnded,
                                   &instance, limit, WT_EXECUTEONLYONCE)) {
    instance.wait = nullptr;
  }
}

void Win32ControlPipe::listen(Instance& instance) {
  instance.step = Step::Connecting;
  instance.connectedAtOnce = false;
  for (int attempt = 0; attempt < 2; ++attempt) {
    ResetEvent(instance.overlapped.hEvent);
    if (ConnectNamedPipe(instance.pipe, &instance.overlapped)) {
      instance.pending = true;
      break;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_IO_PENDING) {
      instance.pending = true;
      break;
    }
    // A client that connected between the last disconnection and this call is there already;
    // one that has gone again already leaves the pipe to be disconnected first.
    if (error == ERROR_PIPE_CONNECTED) {
      instance.connectedAtOnce = true;
      SetEvent(instance.overlapped.hEvent);
      break;
    }
    if (error != ERROR_NO_DATA) return;
    DisconnectNamedPipe(instance.pipe);
  }
  await(instance);
}

void Win32ControlPipe::read(Instance& instance, Step step) {
  instance.step = step;
  ResetEvent(instance.overlapped.hEvent);
  start(instance, ReadFile(instance.pipe, instance.buffer, sizeof instance.buffer, nullptr,
                           &instance.overlapped));
}

void Win32ControlPipe::start(Instance& instance, BOOL started) {
  if (!started && GetLastError() != ERROR_IO_PENDING) {
    restart(instance);
    return;
  }
  instance.pending = true;
  await(instance);
}

void Win32ControlPipe::endPending(Instance& instance) {
  if (!instance.pending) return;
  CancelIoEx(instance.pipe, &instance.overlapped);
  DWORD moved = 0;
  GetOverlappedResult(instance.pipe, &instance.overlapped, &moved, TRUE);
  instance.pending = false;
}

void Win32ControlPipe::restart(Instance& instance) {
  endPending(instance);
  DisconnectNamedPipe(instance.pipe);
  listen(instance);
}

void Win32ControlPipe::advance(Instance& instance) {
  if (instance.wait) UnregisterWaitEx(instance.wait, nullptr);
  instance.wait = nullptr;
  const bool ended = WaitForSingleObject(instance.overlapped.hEvent, 0) == WAIT_OBJECT_0;
  if (!ended) {
    // The client's time is up before its step ended: it is dropped.
    if (instance.step != Step::Connecting && MillisecondsUntil(instance.deadline) == 0) {
      restart(instance);
    } else {
      await(instance);
    }
    return;
  }
  DWORD moved = 0;
  const bool done = instance.connectedAtOnce ||
                    GetOverlappedResult(instance.pipe, &instance.overlapped, &moved, FALSE);
  instance.connectedAtOnce = false;
  instance.pending = false;
  switch (instance.step) {
    case Step::Connecting:
      if (!done && GetLastError() != ERROR_PIPE_CONNECTED) {
        restart(instance);
        return;
      }
      instance.message = MessageGathering(longest_);
      instance.deadline = GetTickCount64() + kRequestLimitMs;
      read(instance, Step::Reading);
      return;
    case Step::Reading: {
      // A client that went before its request was whole cannot be answered.
      if (!done) {
        restart(instance);
        return;
      }
      if (!instance.message.take(std::string_view(instance.buffer, moved))) {
        read(instance, Step::Reading);
        return;
      }
      const auto reply = answer_(instance.message.message());
      if (!reply) {
        restart(instance);
        return;
      }
      instance.reply = *reply;
      instance.step = Step::Answering;
      ResetEvent(instance.overlapped.hEvent);
      start(instance,
            WriteFile(instance.pipe, instance.reply.data(),
                      static_cast<DWORD>(instance.reply.size()), nullptr, &instance.overlapped));
      return;
    }
    case Step::Answering:
      // Until the client has read the answer and gone: a disconnection drops what it has not
      // read. A client that stays is dropped at a new deadline.
      instance.deadline = GetTickCount64() + kRequestLimitMs;
      read(instance, Step::Draining);
      return;
    case Step::Draining:
      restart(instance);
      return;
  }
}

ControlReply SendControlRequest(const std::wstring& name, const std::string& request,
                                std::size_t longest) {
  const ULONGLONG deadline = GetTickCount64() + kAnswerLimitMs;
  HANDLE pipe = INVALID_HANDLE_VALUE;
  for (;;) {
    // Identification only: a server can tell who asks, but not act as this user.
    pipe = CreateFileW(name.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                       FILE_FLAG_OVERLAPPED | SECURITY_SQOS_PRESENT | SECURITY_IDENTIFICATION,
                       nullptr);
    if (pipe != INVALID_HANDLE_VALUE) break;
    const DWORD error = GetLastError();
    // A pipe that refuses this user is another user's, or an elevated program's.
    if (error == ERROR_ACCESS_DENIED) return {ControlReply::Outcome::Stranger, {}};
    if (error != ERROR_PIPE_BUSY) return {ControlReply::Outcome::NoProgram, {}};
    // Every instance is busy with another client: the program takes this one within the
    // limit. One that is gone meanwhile is none.
    const DWORD left = MillisecondsUntil(deadline);
    if (left == 0) return {ControlReply::Outcome::NoAnswer, {}};
    if (!WaitNamedPipeW(name.c_str(), left) && GetLastError() == ERROR_FILE_NOT_FOUND) {
      return {ControlReply::Outcome::NoProgram, {}};
    }
  }
  if (!ServedBySameUser(pipe)) {
    CloseHandle(pipe);
    return {ControlReply::Outcome::Stranger, {}};
  }
  // A program that refuses the message closes the pipe at once, perhaps before it is all
  // written: what counts is what can be read after.
  std::string message = request;
  Transfer(pipe, true, message.data(), static_cast<DWORD>(message.size()), deadline);
  MessageGathering answer(longest);
  char buffer[64];
  while (!answer.whole()) {
    const auto got = Transfer(pipe, false, buffer, sizeof buffer, deadline);
    if (got && *got > 0) {
      answer.take(std::string_view(buffer, *got));
      continue;
    }
    const DWORD error = GetLastError();
    if (error == ERROR_BROKEN_PIPE || error == ERROR_PIPE_NOT_CONNECTED || error == ERROR_NO_DATA) {
      answer.senderEnded();
    }
    break;
  }
  const ControlReply reply = answer.whole()
                                 ? ControlReply{ControlReply::Outcome::Answered, answer.message()}
                                 : ControlReply{ControlReply::Outcome::NoAnswer, {}};
  CloseHandle(pipe);
  return reply;
}
