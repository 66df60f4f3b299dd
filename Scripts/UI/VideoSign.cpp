#include "Scripts/UI/VideoSign.h"

void VideoSign::Refresh() {
    bool video = playsVideo && playsVideo();
    if (sign && sign->activeSelf() != video) sign->SetActive(video);
    if (hiddenMeanwhile && hiddenMeanwhile->activeSelf() == video) hiddenMeanwhile->SetActive(!video);
}
