/*
 * Turns a result code into a fixed English sentence; the strings are literals, so callers may keep
 * the pointer and must not free it.
 */
#include "Platform/Audio/AudioLibrary.h"

const char* FMOD_ErrorString(FMOD_RESULT result)
{
    switch (result)
    {
    case FMOD_OK:
        return "No errors.";
    case FMOD_ERR_INVALID_PARAM:
        return "An invalid parameter was passed to this function.";
    case FMOD_ERR_INVALID_HANDLE:
        return "The channel has ended, was stopped or was taken over by another sound.";
    case FMOD_ERR_UNINITIALIZED:
        return "The audio system has not been initialised.";
    case FMOD_ERR_INITIALIZED:
        return "The audio system has already been initialised.";
    case FMOD_ERR_FILE_NOTFOUND:
        return "The sound file could not be found or opened.";
    case FMOD_ERR_FILE_BAD:
        return "The sound file is damaged or uses an encoding that is not supported.";
    case FMOD_ERR_FORMAT:
        return "The file is not a sound format that is supported (WAV and Ogg Vorbis).";
    }
    // Reached by values outside the cases. Without a default label, compilers can warn when a new
    // enumerator has no text.
    return "Unknown error.";
}
