// The errors with which Windows refuses to start a program because a rule of
// the school's IT forbids it, rather than because the program is missing or
// broken: the person is then told which rule to ask for. Numbers, not the
// headers' names, so that this is portable and tested natively.
#pragma once

// ERROR_ACCESS_DISABLED_BY_POLICY: an AppLocker rule, or a rule of the
// Software Restriction Policies, blocks the program.
constexpr unsigned long accessDisabledByPolicy = 1260;
// ERROR_ACCESS_DISABLED_NO_SAFER_UI_BY_POLICY: a Software Restriction Policies
// rule blocks it, and the system shows nothing of its own.
constexpr unsigned long accessDisabledBySaferRule = 786;
// ERROR_SYSTEM_INTEGRITY_POLICY_VIOLATION: Windows Defender Application
// Control, or Smart App Control on Windows 11, blocks it.
constexpr unsigned long blockedByApplicationControl = 4551;

constexpr bool isPolicyRefusal(unsigned long error) {
  return error == accessDisabledByPolicy || error == accessDisabledBySaferRule || error == blockedByApplicationControl;
}
