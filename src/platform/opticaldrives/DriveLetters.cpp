/*
 * Looks letters up without adding missing ones, as operator[] would.
 */
#include "opticaldrives/DriveLetters.h"

std::string DriveLetters::resolve(char letter) const
{
    const auto found = targets_.find(letter);
    return found == targets_.end() ? std::string() : found->second;
}
