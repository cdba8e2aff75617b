#pragma once
// Cases that need file permissions to bind (a read-only folder refusing a new file). Root
// writes past permission bits, so there such a case runs once more in a child process of the
// same test program that has given up root's powers over permissions (CAP_DAC_OVERRIDE and
// CAP_DAC_READ_SEARCH; it stays root, so every path the tests use stays reachable), and the
// child's outcome is the case's.
namespace testsupport {

// Whether permission bits stop this process: a folder it made read-only refuses it a new file.
bool PermissionsBind();

// Call first in such a case: `if (testsupport::RerunWherePermissionsBind()) return;`.
// Where permissions bind it returns false and the case goes on here. Elsewhere it runs the
// case in the child, reports the child's failures or skip as the case's and returns true.
bool RerunWherePermissionsBind();

}  // namespace testsupport
